#include "platform/sim/sim_setting.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace sim {

namespace {

// Far more than any description needs (50,000 devices take about 1.2 MB); a file without an
// end, such as /dev/zero, stops here rather than filling the memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// The whole file, or the system's reason why it could not be read.
bool ReadFile(const std::string& path, std::string* text, std::string* reason) {
  errno = 0;
#ifdef _WIN32
  // The name is UTF-8, the system's file names UTF-16.
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::unique_ptr<std::FILE, FileCloser> file(_wfopen(name.c_str(), L"rb"));
#else
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
#endif
  if (!file) {
    *reason = Reason(errno ? errno : ENOENT);
    return false;
  }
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
