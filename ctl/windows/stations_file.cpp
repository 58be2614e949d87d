// The favourites file on Windows: %APPDATA%\tvfm\stations, replaced with MoveFileExW.
#include "ctl/stations/stations_file.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdlib>

#include "ctl/interrupt.h"
#include "platform/windows/wide_text.h"

namespace ctl {

// Null unless set; ReplaceWholeFile calls it once the temporary file is written and closed, just
// before the move.
void (*beforeReplacingFile)(const std::filesystem::path& temporary) = nullptr;

namespace {

std::string SystemWords(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // With no system text for the code, the number stands in, as in "error 5". Otherwise the loop
  // below trims the ending, so "Access is denied.\r\n" becomes "Access is denied" and can end a
  // one-line message.
  std::wstring words = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                            words.back() == L'.' || words.back() == L' ')) {
    words.pop_back();
  }
  return Utf8FromWide(words);
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, DWORD error) {
  throw FileFailure{"cannot " + what + " " + PathText(path) + ": " + SystemWords(error)};
}

// The roaming application data folder: APPDATA as the user's session sets it, else the
// system's known folder.
std::optional<std::filesystem::path> AppData() {
  if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData && *appData) return appData;
  wchar_t* known = nullptr;
  std::optional<std::filesystem::path> folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  return folder;
}

// Owns a file handle and closes it once. CreateFileW reports failure as INVALID_HANDLE_VALUE, not
// null, so that value stands for empty.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (*this) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes it now; false when the system reports a failure.
  bool Close() {
    const BOOL closed = CloseHandle(handle_);
    // Marked empty even when closing failed, so that the destructor does not close the handle
    // again.
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::filesystem::path StationsFilePath() {
  const auto appData = AppData();
  if (!appData) throw FileFailure{"no folder for settings: APPDATA is not set"};
  return *appData / "tvfm" / "stations";
}

std::string PathText(const std::filesystem::path& path) {
  return Utf8FromWide(path.native());
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  // Others may read, rename or delete the file meanwhile, but not open it for writing.
  Handle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) {
    const DWORD error = GetLastError();
    // A missing file or folder is no failure: the caller gets nullopt, while an empty file gives
    // an empty string.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    Fail("read", file, error);
  }
  // A pipe or a console would be read without end, or wait for its writer.
  if (GetFileType(handle.get()) != FILE_TYPE_DISK) {
    throw FileFailure{"cannot read " + PathText(file) + ": not a regular file"};
  }
  const auto tooLarge = [&] {
    throw FileFailure{"cannot read " + PathText(file) + ": larger than " +
                      std::to_string(kMaxStationsFileBytes >> 20) + " MiB"};
  };
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(handle.get(), buffer, sizeof buffer, &n, nullptr)) {
      Fail("read", file, GetLastError());
    }
    if (n == 0) break;
    // Checked before appending, so text never grows past the limit; a file of exactly that size is
    // accepted.
    if (text.size() + n > kMaxStationsFileBytes) tooLarge();
    text.append(buffer, n);
  }
  return text;
}

std::filesystem::path ResolvedFile(const std::filesystem::path& file) {
  return file;
}

// Locks a neighbour file, "stations.lock" for "stations", since ReplaceWholeFile puts a new file
// in the place of the old one and a lock on that would not carry over. The lock file is created if
// needed and stays afterwards.
FileLock::FileLock(const std::filesystem::path& file) : handle_(-1) {
  std::filesystem::path lock = file;
  lock += ".lock";
  const HANDLE handle =
      CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail("lock", lock, GetLastError());
  // Asked for without waiting, and again after a pause, so that a Ctrl-C, which the console
  // handler only notes, ends the wait.
  for (;;) {
    OVERLAPPED whole{};
    // Locks one byte at offset 0; a range past the end may be locked, so the file can be empty.
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION) {
      // Throwing from a constructor skips the destructor, so the failure paths close the handle
      // themselves.
      CloseHandle(handle);
      Fail("lock", lock, error);
    }
    if (InterruptRequested()) {
      CloseHandle(handle);
      throw FileFailure{"interrupted while waiting for the lock on " + PathText(lock), true};
    }
    Sleep(2);
  }
  handle_ = reinterpret_cast<long long>(handle);
}

FileLock::~FileLock() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));  // which releases the lock
}

// Makes only the last folder of the path, so its parent must exist; an existing folder is fine.
void MakeFolderFor(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    Fail("make the folder", folder, GetLastError());
  }
}

// Writes the text to a neighbour file, flushes it to disk and moves it over the target, so the
// target keeps its old contents until the last step. A failed write or move deletes the temporary
// file and throws.
void ReplaceWholeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    Handle handle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) Fail("write", temporary, GetLastError());
    DWORD error = ERROR_SUCCESS;
    DWORD written = 0;
    if (!WriteFile(handle.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size() || !FlushFileBuffers(handle.get())) {
      error = GetLastError();
      // WriteFile can succeed with fewer bytes and leave no error; without a code here the cut
      // file would be moved into place.
      if (error == ERROR_SUCCESS) error = ERROR_DISK_FULL;  // a short write
    }
    if (error == ERROR_SUCCESS && !handle.Close()) error = GetLastError();
    if (error != ERROR_SUCCESS) {
      // Opened without sharing, the file could not be deleted while this handle is open. After a
      // failed Close the handle is already empty.
      if (handle) handle.Close();
      DeleteFileW(temporary.c_str());
      Fail("write", temporary, error);
    }
  }
  if (beforeReplacingFile) beforeReplacingFile(temporary);
  if (!MoveFileExW(temporary.c_str(), file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Saved first, because DeleteFileW may overwrite it.
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    Fail("replace", file, error);
  }
}

// The fixed temporary name of ReplaceWholeFile: two runs that keep a last station at one
// moment may meet there, and the later one's write fails with its line.
void ReplaceUnguardedFile(const std::filesystem::path& file, const std::string& text) {
  ReplaceWholeFile(file, text);
}

}  // namespace ctl
