#include "ctl/output.h"

#ifndef _WIN32
#include <poll.h>

#include "platform/devices/coarse_clock.h"
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <typeinfo>

namespace ctl {

FdStreamBuf::FdStreamBuf(int fd) : fd_(fd) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

FdStreamBuf::~FdStreamBuf() {
  Drain();
}

bool FdStreamBuf::Drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (error_ == 0 && next < end) {
    const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (written >= 0) {
      next += written;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return error_ == 0;
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdStreamBuf::sync() {
  return Drain() ? 0 : -1;
}

bool FdStreamBuf::Gone() const {
#ifdef _WIN32
  return false;  // a pipe whose reader has gone shows in the next write
#else
  if (gone_) return true;
  // The coarse clock costs a fraction of a poll, which is a system call.
  constexpr std::int64_t kAskEveryMs = 10;
  const std::int64_t nowMs = platform::CoarseMonotonicNow().count();
  if (askedMs_ >= 0 && nowMs - askedMs_ < kAskEveryMs) return false;
  askedMs_ = nowMs;
  pollfd descriptor{fd_, 0, 0};
  gone_ = ::poll(&descriptor, 1, 0) == 1 && (descriptor.revents & (POLLERR | POLLHUP)) != 0;
  return gone_;
#endif
}

std::optional<std::string> OutputFailure(std::ostream& out) {
  // FdStreamBuf is final: comparing the type is exact, and cheaper than a dynamic_cast, for a
  // question that a search asks at every step.
  const std::streambuf* any = out.rdbuf();
  const auto* buffer =
      any && typeid(*any) == typeid(FdStreamBuf) ? static_cast<const FdStreamBuf*>(any) : nullptr;
  if (buffer && buffer->Error() != 0) return std::strerror(buffer->Error());
  if (out.fail()) return "write failed";
  if (buffer && buffer->Gone()) return std::strerror(EPIPE);
  return std::nullopt;
}

bool FdStreamBuf::IsTerminal() const {
  return ::isatty(fd_) == 1;
}

bool IsTerminal(std::ostream& stream) {
  const auto* buffer = dynamic_cast<const FdStreamBuf*>(stream.rdbuf());
  return buffer && buffer->IsTerminal();
}

}  // namespace ctl
