#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ctl {

// What went wrong with a file, in words that name it: "cannot write PATH: REASON".
// interrupted: a stop signal came while the run waited for the file's lock.
struct FileFailure {
  std::string message;
  bool interrupted = false;
};

// Far more than any list of stations needs (160,000 stations take about 3 MB); a file that
// grows without end stops here rather than filling the memory.
constexpr std::size_t kMaxStationsFileBytes = 64u << 20;

// Where the favourite stations are kept: $XDG_CONFIG_HOME/tvfm/stations (an absolute
// XDG_CONFIG_HOME only), else ~/.config/tvfm/stations; %APPDATA%\tvfm\stations on Windows.
// Throws FileFailure when the system names no such folder.
std::filesystem::path StationsFilePath();

// A path as UTF-8 text, for messages and JSON.
std::string PathText(const std::filesystem::path& path);

// The whole file, or nullopt when it does not exist (a link to nothing among them); throws
// FileFailure when it cannot be read, is not a regular file (a FIFO, a device, a folder: the
// open never waits) or is larger than kMaxStationsFileBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// The file that file names once its symbolic links are followed, which need not exist yet
// (a link to nothing names the file that a save makes); file itself when it is no link. On
// Windows, file itself. Throws FileFailure (a loop of links, say).
std::filesystem::path ResolvedFile(const std::filesystem::path& file);

// An exclusive lock on file's lock file beside it (FILE.lock, made when missing), held until
// the object goes: two writers of file take turns. A stop signal that comes while it waits
// (InterruptRequested) ends the wait with a FileFailure marked interrupted. Pass the resolved
// file (ResolvedFile), so that two paths that reach one file take one lock. Throws
// FileFailure.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  long long handle_;
};

// Makes file's folder, and those above it, when they are missing. Throws FileFailure.
void MakeFolderFor(const std::filesystem::path& file);

// Replaces file (a resolved one: ResolvedFile) with text as a whole: written to FILE.tmp
// beside it, made afresh, flushed to the disk, then renamed over it, so that a reader or a
// later run finds either the old text or the new, never part of one. Anything at file but a
// regular file is refused, never replaced. On a failure, a file size limit among them, the
// temporary file is removed and file is as it was. Throws FileFailure.
void ReplaceWholeFile(const std::filesystem::path& file, const std::string& text);

// Replaces file with text as a whole, as ReplaceWholeFile does, where no lock guards the file
// (the last station): the temporary file has a name of its own, so that two runs at once never
// write one, and whatever stands at file, a link or a FIFO among them, is replaced, never
// followed or refused. On Windows, ReplaceWholeFile. Throws FileFailure.
void ReplaceUnguardedFile(const std::filesystem::path& file, const std::string& text);

// Called between the temporary file's write and its rename, for the tests that end the
// process there; nothing by default.
extern void (*beforeReplacingFile)(const std::filesystem::path& temporary);

}  // namespace ctl
