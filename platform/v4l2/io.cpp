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
    do {
      result = ::ioctl(fd, request, arg);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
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

void Fd::Reset() {
  if (IsOpen()) io_->Close(Release());
}

}  // namespace v4l2
