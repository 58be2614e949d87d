#pragma once

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/calls/call_log.h"
#include "platform/v4l2/request_text.h"

// The system calls the backend makes on device nodes, behind an interface so that the host
// tests can stand in for a card.
namespace v4l2 {

class Io {
 public:
  virtual ~Io() = default;
  // A descriptor (0 or more), or minus the errno.
  virtual int Open(const std::string& path) = 0;
  virtual void Close(int fd) = 0;
  // 0, or the errno.
  virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
  // The bytes read (0 or more), or minus the errno; -EAGAIN when nothing is there to read.
  virtual long Read(int fd, void* buffer, std::size_t size) = 0;
};

// open(2), close(2), ioctl(2) and read(2).
Io& SystemIo();

// An open node; closes it when it goes.
class Fd {
 public:
  Fd() = default;
  Fd(Io* io, int fd, std::string path) : io_(io), fd_(fd), path_(std::move(path)) {}
  Fd(Fd&& other) noexcept
      : io_(other.io_),
        fd_(other.Release()),
        path_(std::move(other.path_)),
        answered_(other.answered_) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Reset();
      io_ = other.io_;
      fd_ = other.Release();
      path_ = std::move(other.path_);
      answered_ = other.answered_;
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }

  // Opens path; on failure the result is closed and *error holds the errno.
  static Fd Open(Io& io, const std::string& path, int* error);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // From now on *answered tells whether this node's last request was answered without error.
  void ReportAnswersTo(bool* answered) { answered_ = answered; }
  // EBADF when closed. Inline: every try of a search makes two.
  int Ioctl(unsigned long request, void* arg) const {
    if (!IsOpen()) return EBADF;
    const int error = io_->Ioctl(fd_, request, arg);
    if (answered_) *answered_ = error == 0;
    if (platform::CallLog::Listening()) [[unlikely]]
      TraceRequest(request, arg, error);
    return error;
  }
  // What read(2) gives, without waiting: the bytes read, or minus the errno.
  long Read(void* buffer, std::size_t size) const;
  void Reset();

 private:
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

  Io* io_ = nullptr;
  int fd_ = -1;
  std::string path_;
  bool* answered_ = nullptr;
};

}  // namespace v4l2
