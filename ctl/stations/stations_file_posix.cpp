#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/stations/stations_file.h"

namespace ctl {

void (*beforeReplacingFile)(const std::filesystem::path& temporary) = nullptr;

namespace {

// As the kernel counts them (its own limit on the links of one path).
constexpr int kMaxLinks = 40;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path,
                       const std::string& reason) {
  throw FileFailure{"cannot " + what + " " + PathText(path) + ": " + reason};
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  Fail(what, path, std::strerror(error));
}

// Why a file of this mode is no place for the stations, or "" for a regular file.
std::string NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISDIR(mode)  ? "a folder"
                     : S_ISSOCK(mode) ? "a socket"
                     : S_ISLNK(mode)  ? "a symbolic link"
                                      : "of an unknown kind";
  return std::string("not a regular file (") + kind + ")";
}

// The folder that XDG names for settings, when the variable is an absolute path.
std::optional<std::filesystem::path> ConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config";
  }
  return std::nullopt;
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

// Writes text to the temporary file open on fd, flushed to the disk, closes it and renames it
// over file; on a failure the temporary file goes and file is as it was.
void WriteAndRename(int fd, const std::string& text, const std::filesystem::path& temporary,
                    const std::filesystem::path& file) {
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

// The new file takes the old one's permissions, or the umask's.
mode_t ModeFor(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) == 0) return status.st_mode & 07777;
  return 0666;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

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
  // O_NONBLOCK: the open of a FIFO without a writer returns at once, to be refused below.
  const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0 && errno == ENOENT) return std::nullopt;
  if (fd.get() < 0) Fail("read", file, errno);
  struct stat status {};
  if (fstat(fd.get(), &status) != 0) Fail("read", file, errno);
  if (const std::string refusal = NotRegular(status.st_mode); !refusal.empty()) {
    Fail("read", file, refusal);
  }
  const auto tooLarge = [&] {
    Fail("read", file, "larger than " + std::to_string(kMaxStationsFileBytes >> 20) + " MiB");
  };
  if (static_cast<std::size_t>(status.st_size) > kMaxStationsFileBytes) tooLarge();
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read", file, errno);
    if (n == 0) break;
    // A file that grows while it is read.
    if (text.size() + static_cast<std::size_t>(n) > kMaxStationsFileBytes) {
      tooLarge();
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::filesystem::path ResolvedFile(const std::filesystem::path& file) {
  std::filesystem::path path = file;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      Fail("read", path, errno);
    }
    if (!S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) Fail("read", path, errno);
    // A link that changed between the two calls is read again.
    if (static_cast<std::size_t>(length) >= target.size()) continue;
    target.resize(static_cast<std::size_t>(length));
    // A relative target is taken from the link's folder, as the system takes it.
    path = path.parent_path() / target;
  }
  Fail("read", file, ELOOP);
}

FileLock::FileLock(const std::filesystem::path& file) : handle_(-1) {
  std::filesystem::path lock = file;
  lock += ".lock";
  Descriptor fd(open(lock.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (fd.get() < 0) Fail("lock", lock, errno);
  // A signal does not end a blocking flock (the handlers restart what they interrupt), so the
  // lock is asked for without waiting, and again after a pause, until it comes or a stop signal
  // does.
  while (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) Fail("lock", lock, errno);
    if (InterruptRequested()) {
      throw FileFailure{"interrupted while waiting for the lock on " + PathText(lock), true};
    }
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
  handle_ = fd.release();
}

FileLock::~FileLock() {
  close(static_cast<int>(handle_));  // which releases the lock
}

void MakeFolderFor(const std::filesystem::path& file) {
  // Settings are the user's own: folders made here are for the user alone, as XDG asks. The
  // missing ones are made from the top down.
  std::vector<std::filesystem::path> missing;
  struct stat status {};
  for (std::filesystem::path path = file.parent_path();
       !path.empty() && stat(path.c_str(), &status) != 0; path = path.parent_path()) {
    if (errno != ENOENT) Fail("make the folder", path, errno);
    missing.push_back(path);
    if (path == path.parent_path()) break;
  }
  for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
    if (mkdir(path->c_str(), 0700) != 0 && errno != EEXIST) Fail("make the folder", *path, errno);
  }
}

void ReplaceWholeFile(const std::filesystem::path& file, const std::string& text) {
  // The rename would put a regular file in the place of a device, a FIFO or a folder's link.
  struct stat status {};
  if (lstat(file.c_str(), &status) == 0) {
    if (const std::string refusal = NotRegular(status.st_mode); !refusal.empty()) {
      Fail("replace", file, refusal);
    }
  } else if (errno != ENOENT) {
    Fail("replace", file, errno);
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  // What a killed run left there goes; so does anything else by that name, which the rename
  // would otherwise move into the file's place (a link to a device, say). The file's lock is
  // held, so no other run writes it now.
  if (unlink(temporary.c_str()) != 0 && errno != ENOENT) Fail("write", temporary, errno);
  int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ModeFor(file));
  if (fd < 0) Fail("write", temporary, errno);
  WriteAndRename(fd, text, temporary, file);
}

void ReplaceUnguardedFile(const std::filesystem::path& file, const std::string& text) {
  std::string temporary = PathText(file) + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail("write", file, errno);
  WriteAndRename(fd, text, temporary, file);
}

}  // namespace ctl
