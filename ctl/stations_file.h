#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ctl {

// What went wrong with a file, in words that name it: "cannot write PATH: REASON".
struct FileFailure {
  std::string message;
};

// Where the favourite stations are kept: $XDG_CONFIG_HOME/tvfm/stations (an absolute
// XDG_CONFIG_HOME only), else ~/.config/tvfm/stations; %APPDATA%\tvfm\stations on Windows.
// Throws FileFailure when the system names no such folder.
std::filesystem::path StationsFilePath();

// A path as UTF-8 text, for messages and JSON.
std::string PathText(const std::filesystem::path& path);

// The whole file, or nullopt when it does not exist; throws FileFailure when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// An exclusive lock on file's lock file beside it (FILE.lock, made when missing), held until
// the object goes: two writers of file take turns. Throws FileFailure.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  long long handle_;
};

// Makes file's folder, and its parent, when they are missing. Throws FileFailure.
void MakeFolderFor(const std::filesystem::path& file);

// Replaces file with text as a whole: written to FILE.tmp beside it, flushed to the disk, then
// renamed over it, so that a reader or a later run finds either the old text or the new, never
// part of one. On a failure the temporary file is removed and file is as it was. Throws
// FileFailure.
void ReplaceWholeFile(const std::filesystem::path& file, const std::string& text);

// Called between the temporary file's write and its rename, for the tests that end the
// process there; nothing by default.
extern void (*beforeReplacingFile)(const std::filesystem::path& temporary);

}  // namespace ctl
