#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ctl/stations_file.h"

namespace ctl {

void (*beforeReplacingFile)(const std::filesystem::path& temporary) = nullptr;

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileFailure{"cannot " + what + " " + PathText(path) + ": " + std::strerror(error)};
}

// The folder that XDG names for settings, when the variable is an absolute path.
std::optional<std::filesystem::path> ConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config";
  }
  return std::nullopt;
}

// The file that a symbolic link names, so that the link stays where it was.
std::filesystem::path LinkTarget(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
  return error ? file : target;
}

void WriteAll(int fd, const std::string& text, const std::filesystem::path& path) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write", path, errno);
    written += static_cast<std::size_t>(n);
  }
}

// The new file takes the old one's permissions, or the umask's.
mode_t ModeFor(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) == 0) return status.st_mode & 07777;
  return 0666;
}

}  // namespace

std::filesystem::path StationsFilePath() {
  const auto home = ConfigHome();
  if (!home) {
    throw FileFailure{"no folder for settings: neither XDG_CONFIG_HOME nor HOME is set"};
  }
  return *home / "tvfm" / "stations";
}

std::string PathText(const std::filesystem::path& path) {
  return path.string();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) Fail("read", file, errno);
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      Fail("read", file, error);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

FileLock::FileLock(const std::filesystem::path& file) : handle_(-1) {
  std::filesystem::path lock = file;
  lock += ".lock";
  const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) Fail("lock", lock, errno);
  while (flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    close(fd);
    Fail("lock", lock, error);
  }
  handle_ = fd;
}

FileLock::~FileLock() {
  close(static_cast<int>(handle_));  // which releases the lock
}

void MakeFolderFor(const std::filesystem::path& file) {
  // Settings are the user's own: folders made here are for the user alone, as XDG asks.
  const std::filesystem::path folder = file.parent_path();
  for (const std::filesystem::path& path : {folder.parent_path(), folder}) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) Fail("make the folder", path, errno);
  }
}

void ReplaceWholeFile(const std::filesystem::path& link, const std::string& text) {
  const std::filesystem::path file = LinkTarget(link);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ModeFor(file));
  if (fd < 0) Fail("write", temporary, errno);
  try {
    WriteAll(fd, text, temporary);
    // A full disk or a failed device may tell only now.
    if (fsync(fd) != 0) Fail("write", temporary, errno);
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) Fail("write", temporary, errno);
  } catch (...) {  // a failure's message may be what runs out of memory
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    throw;
  }
  if (beforeReplacingFile) beforeReplacingFile(temporary);
  if (rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail("replace", file, error);
  }
  // The rename itself reaches the disk with its folder.
  if (const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace ctl
