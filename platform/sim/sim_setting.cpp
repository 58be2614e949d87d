#include "platform/sim/sim_setting.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace sim {

namespace {

// Far more than any description needs (50,000 devices take about 1.2 MB); a file that grows
// without end stops here rather than filling the memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Reason(int error) {
  return std::generic_category().message(error);
}

#ifndef _WIN32
std::string NotRegular(mode_t mode) {
  const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISDIR(mode)  ? "a folder"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "of an unknown kind";
  return std::string("not a regular file (") + kind + ")";
}
#endif

// The whole file, or the system's reason why it could not be read.
bool ReadFile(const std::string& path, std::string* text, std::string* reason) {
  errno = 0;
#ifdef _WIN32
  // The name is UTF-8, the system's file names UTF-16.
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::unique_ptr<std::FILE, FileCloser> file(_wfopen(name.c_str(), L"rb"));
#else
  // O_NONBLOCK: the open of a FIFO without a writer returns at once, to be refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  std::unique_ptr<std::FILE, FileCloser> file(fd >= 0 ? fdopen(fd, "rb") : nullptr);
  if (fd >= 0 && !file) close(fd);
#endif
  if (!file) {
    *reason = Reason(errno ? errno : ENOENT);
    return false;
  }
  // A FIFO would wait for its writer, a device such as /dev/zero never end.
#ifdef _WIN32
  struct _stat64 status {};
  if (_fstat64(_fileno(file.get()), &status) != 0) {
    *reason = Reason(errno);
    return false;
  }
  if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    *reason = "not a regular file";
    return false;
  }
#else
  struct stat status {};
  if (fstat(fileno(file.get()), &status) != 0) {
    *reason = Reason(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    *reason = NotRegular(status.st_mode);
    return false;
  }
#endif
  char buffer[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (text->size() + got > kMaxFileBytes) {
      *reason = "larger than 64 MiB";
      return false;
    }
    text->append(buffer, got);
  }
  if (std::ferror(file.get())) {
    *reason = Reason(errno ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace

Setting ReadSetting(std::string_view value) {
  if (!value.starts_with('@')) return {"TVFM_SIM", std::string(value), {}};
  const std::string path(value.substr(1));
  Setting setting{"TVFM_SIM=@" + path, {}, {}};
  std::string reason;
  if (!ReadFile(path, &setting.text, &reason)) {
    setting.text.clear();
    setting.error = setting.origin + ": " + reason;
    return setting;
  }
  if (setting.text.ends_with('\n')) setting.text.pop_back();
  return setting;
}

ParseResult ParseSetting(std::string_view value) {
  const Setting setting = ReadSetting(value);
  if (!setting.error.empty()) return {{}, setting.error};
  ParseResult parsed = ParseCards(setting.text);
  if (!parsed.error.empty()) parsed.error = setting.origin + ": " + parsed.error;
  return parsed;
}

}  // namespace sim
