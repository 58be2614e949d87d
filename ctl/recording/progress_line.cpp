/*
 * Rewrites one status line on a terminal while a recording runs. Update writes no sooner than
 * next_, first set a second after construction, so a shorter run shows nothing. End adds the
 * newline, and written_ keeps the destructor from adding another.
 */
#include "ctl/recording/progress_line.h"

#include <unistd.h>

#include <cstdio>

#include "platform/text/text_escape.h"

namespace ctl {

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;  // a terminal that is gone takes no progress: nothing to report
    done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace

std::string ProgressText(double seconds, std::uint64_t bytes) {
  const auto whole = static_cast<std::uint64_t>(seconds);
  char text[96];
  // Below ten million bytes the size is in whole kB, from there in MB: 65.9 seconds and 940,500
  // bytes read "1:05 recorded, 940 kB written", while 12,340,000 bytes read "12.3 MB".
  if (bytes < 10'000'000) {
    std::snprintf(text, sizeof text, "%llu:%02llu recorded, %llu kB written",
                  static_cast<unsigned long long>(whole / 60),
                  static_cast<unsigned long long>(whole % 60),
                  static_cast<unsigned long long>(bytes / 1000));
  } else {
    std::snprintf(text, sizeof text, "%llu:%02llu recorded, %.1f MB written",
                  static_cast<unsigned long long>(whole / 60),
                  static_cast<unsigned long long>(whole % 60), static_cast<double>(bytes) / 1e6);
  }
  return text;
}

ProgressLine::ProgressLine(std::string file, int fd)
    : file_(platform::OneLine(file)),
      fd_(isatty(fd) ? fd : -1),
      next_(std::chrono::steady_clock::now() + std::chrono::seconds(1)) {}

void ProgressLine::Update(double seconds, std::uint64_t bytes) {
  if (fd_ < 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < next_) return;
  next_ += std::chrono::seconds(1);
  // Adding whole seconds keeps a steady beat; a call more than a second late starts the beat anew,
  // so missed lines are not made up in a burst.
  if (next_ < now) next_ = now + std::chrono::seconds(1);
  // Back to the line's start, the new text, and the rest of the old line erased.
  WriteAll(fd_, "\rrecording " + file_ + ": " + ProgressText(seconds, bytes) + "\x1b[K");
  written_ = true;
}

void ProgressLine::End() {
  if (!written_) return;
  written_ = false;
  WriteAll(fd_, "\n");
}

}  // namespace ctl
