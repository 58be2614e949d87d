#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ctl {

// What Output writes in decimal: a char is written as itself, and a bool is refused when the
// program is built.
template <typename T>
concept PrintedInteger = std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>;

// Where tvfm-ctl writes its text: standard output and error (FdOutput) or, in tests, a string
// (StringOutput). It is not a std::ostream: the first stream sets up the C++ library's whole
// classic locale, which cost every run about 0.2 ms of the 3 ms that play takes on vivid.
class Output {
 public:
  Output& operator<<(std::string_view text) {
    Put(text);
    return *this;
  }
  Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
  template <PrintedInteger Number>
  Output& operator<<(Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }

  // Writes out what is held back, so that a reader sees it now.
  virtual void Flush() {}
  // Why a write failed ("No space left on device", "Broken pipe"), or nullopt while none has.
  virtual std::optional<std::string> WriteFailure() const { return std::nullopt; }
  // Why the output can no longer be written: a write that failed, or a reader that has gone
  // before any write failed. What a run asks between its steps.
  virtual std::optional<std::string> Failure() const { return WriteFailure(); }
  virtual bool IsTerminal() const { return false; }

 protected:
  Output() = default;
  ~Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  virtual void Put(std::string_view text) = 0;
};

// Buffered writes to a file descriptor that survive signals: a write that a signal interrupts
// is tried again, and a partial write goes on with the rest. The first failed write keeps its
// errno, and what comes after it is dropped.
class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  ~FdOutput() { Flush(); }

  void Flush() override;
  std::optional<std::string> WriteFailure() const override;
  std::optional<std::string> Failure() const override;
  bool IsTerminal() const override;
  // Whether the descriptor can no longer be written, such as a pipe whose reader has gone,
  // even before a write fails. The answer of the system stands for a few milliseconds: a
  // search asks between each two of its steps, far more often than a person notices.
  bool Gone() const;

 private:
  void Put(std::string_view text) override;
  void Write(std::string_view bytes);

  int fd_;
  int error_ = 0;
  mutable bool gone_ = false;          // once gone, never back
  mutable std::int64_t askedMs_ = -1;  // when the system was last asked, on a monotonic clock
  std::size_t used_ = 0;
  char buffer_[4096];
};

// The text written, kept: what the tests read.
class StringOutput final : public Output {
 public:
  const std::string& str() const { return text_; }

 private:
  void Put(std::string_view text) override { text_.append(text); }

  std::string text_;
};

}  // namespace ctl
