#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace ctl {

// A buffered stream buffer on a file descriptor that survives signals: a write that a signal
// interrupts is tried again, and a partial write goes on with the rest. The first failed write
// keeps its errno; the stream then fails.
class FdStreamBuf final : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd);
  ~FdStreamBuf() override;
  FdStreamBuf(const FdStreamBuf&) = delete;
  FdStreamBuf& operator=(const FdStreamBuf&) = delete;

  int Error() const { return error_; }
  // Whether the descriptor can no longer be written, such as a pipe whose reader has gone,
  // even before a write fails. The answer of the system stands for a few milliseconds: a
  // search asks between each two of its steps, far more often than a person notices.
  bool Gone() const;
  // Whether the descriptor is a terminal.
  bool IsTerminal() const;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  int error_ = 0;
  mutable bool gone_ = false;          // once gone, never back
  mutable std::int64_t askedMs_ = -1;  // when the system was last asked, on a monotonic clock
  char buffer_[4096];
};

// Why out can no longer be written ("No space left on device", "Broken pipe"), or nullopt
// while it can.
std::optional<std::string> OutputFailure(std::ostream& out);

// Whether stream writes to a terminal: a stream on an FdStreamBuf whose descriptor is one.
bool IsTerminal(std::ostream& stream);

}  // namespace ctl
