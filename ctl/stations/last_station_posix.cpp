// The last station on Linux: $XDG_STATE_HOME/tvfm/last-station, read without following a link
// or waiting on a FIFO.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ctl/stations/last_station.h"

namespace ctl {

namespace {

// Takes the error as an argument because a close before the call may change errno.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileFailure{"cannot " + what + " " + PathText(path) + ": " + std::strerror(error)};
}

}  // namespace

std::filesystem::path LastStationPath() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "tvfm" / "last-station";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    throw FileFailure{"no folder for the last station: neither XDG_STATE_HOME nor HOME is set"};
  }
  return std::filesystem::path(home) / ".local" / "state" / "tvfm" / "last-station";
}

std::optional<std::string> ReadLastStationFile(const std::filesystem::path& file) {
  // Neither a link followed nor a FIFO waited on: the file is tvfm-ctl's own, and nothing else.
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // ENOENT also means that a folder on the path is missing, as before the first station is kept.
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0 && errno == ELOOP) throw FileFailure{PathText(file) + " is a symbolic link"};
  if (fd < 0) Fail("read", file, errno);
  struct stat status {};
  // Looks at the opened descriptor, not the path, so the file checked is the file read. A FIFO
  // gets this far because O_NONBLOCK lets its open return without a writer.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    throw FileFailure{PathText(file) + " is not a regular file"};
  }
  // One byte more than the limit: 33 bytes read tell ReadLastStation that the file is too long,
  // without reading the rest.
  char buffer[kLongestLastStation + 1];
  std::size_t used = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer + used, sizeof buffer - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      Fail("read", file, error);
    }
    used += static_cast<std::size_t>(n);
    // A read may bring fewer bytes than asked for, so only end of file or a full buffer ends the
    // loop.
    if (n == 0 || used == sizeof buffer) break;
  }
  close(fd);
  return std::string(buffer, used);
}

}  // namespace ctl
