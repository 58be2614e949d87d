#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace ctl {

// The recording's progress for a person watching: once a second, on standard error, one line
// rewritten in place (the time recorded, the size written), only when standard error is a
// terminal; nothing otherwise.
class ProgressLine {
 public:
  // fd: where the line goes, when it is a terminal.
  ProgressLine(std::string file, int fd);
  ~ProgressLine() { End(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Called often; writes when a second has passed since the last line.
  void Update(double seconds, std::uint64_t bytes);
  // Ends the line, if one was written, so that what follows starts on a line of its own.
  void End();

 private:
  std::string file_;
  int fd_;  // -1: not a terminal, nothing is written
  bool written_ = false;
  std::chrono::steady_clock::time_point next_;
};

// "0:05 recorded, 940 kB written": the progress line's figures.
std::string ProgressText(double seconds, std::uint64_t bytes);

}  // namespace ctl
