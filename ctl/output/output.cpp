/*
 * Gathers text in a fixed buffer that goes to the descriptor when it fills or is flushed. The
 * first errno other than EINTR stays, and Failure also polls for a reader that has gone.
 */
#include "ctl/output/output.h"

#ifndef _WIN32
#include <poll.h>

#include "platform/devices/coarse_clock.h"
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ctl {

void FdOutput::Put(std::string_view text) {
  if (used_ + text.size() > sizeof buffer_) {
    Flush();
    // The held text went out just before, so order is kept; 4096 bytes or more skip the buffer.
    if (text.size() >= sizeof buffer_) return Write(text);
  }
  std::memcpy(buffer_ + used_, text.data(), text.size());
  used_ += text.size();
}

void FdOutput::Flush() {
  Write(std::string_view(buffer_, used_));
  // Emptied even after a failed write, so Put has room again.
  used_ = 0;
}

void FdOutput::Write(std::string_view bytes) {
  while (error_ == 0 && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
}

bool FdOutput::Gone() const {
#ifdef _WIN32
  return false;  // a pipe whose reader has gone shows in the next write
#else
  if (gone_) return true;
  // The coarse clock costs a fraction of a poll, which is a system call.
  constexpr std::int64_t kAskEveryMs = 10;
  const std::int64_t nowMs = platform::CoarseMonotonicNow().count();
  // Asked at 100 ms, a call at 109 answers false without a poll and one at 110 polls again.
  if (askedMs_ >= 0 && nowMs - askedMs_ < kAskEveryMs) return false;
  askedMs_ = nowMs;
  pollfd descriptor{fd_, 0, 0};
  // poll reports POLLERR and POLLHUP even with no events requested, and the zero timeout keeps it
  // from waiting.
  gone_ = ::poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLERR | POLLHUP)) != 0;
  return gone_;
#endif
}

std::optional<std::string> FdOutput::WriteFailure() const {
  if (error_ != 0) return std::strerror(error_);
  return std::nullopt;
}

std::optional<std::string> FdOutput::Failure() const {
  if (error_ == 0 && Gone()) return std::strerror(EPIPE);
  return WriteFailure();
}

bool FdOutput::IsTerminal() const {
  return ::isatty(fd_) == 1;
}

}  // namespace ctl
