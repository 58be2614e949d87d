/*
 * Carries out the requests on device nodes. SystemCalls turns the system's -1 and errno into plain
 * return values, and Fd adds ownership, the answered flag and call tracing on top of whichever Io
 * it was given.
 */
#include "platform/v4l2/io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace v4l2 {

namespace {

class SystemCalls final : public Io {
 public:
  int Open(const std::string& path) override {
    // Non-blocking, so that no later call waits on a card that stopped answering.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0 ? fd : -errno;
  }
  void Close(int fd) override { ::close(fd); }
  int Ioctl(int fd, unsigned long request, void* arg) override {
    int result;
    // A signal can interrupt the call before it has done its work, so it is made again and callers
    // do not see EINTR.
    do {
      result = ::ioctl(fd, request, arg);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
  }
  long Read(int fd, void* buffer, std::size_t size) override {
    long result;
    do {
      result = ::read(fd, buffer, size);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? -errno : result;
  }
};

}  // namespace

Io& SystemIo() {
  static SystemCalls io;
  return io;
}

Fd Fd::Open(Io& io, const std::string& path, int* error) {
  const int fd = io.Open(path);
  *error = fd < 0 ? -fd : 0;
  return fd < 0 ? Fd() : Fd(&io, fd, path);
}

long Fd::Read(void* buffer, std::size_t size) const {
  if (!IsOpen()) return -EBADF;
  const long result = io_->Read(fd_, buffer, size);
  // An empty non-blocking read counts as an answer: the node responded, it just had no data.
  if (answered_) *answered_ = result >= 0 || result == -EAGAIN;
  if (platform::CallLog::Listening()) [[unlikely]]
    TraceRead(size, result);
  return result;
}

void Fd::Reset() {
  // Release clears fd_ before the close, so a second Reset cannot close a number that the system
  // has since given to another file.
  if (IsOpen()) io_->Close(Release());
}

}  // namespace v4l2
