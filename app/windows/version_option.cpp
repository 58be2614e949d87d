/*
 * Answers --version from the command line alone, so that WinMain can end before it starts COM or
 * makes a window.
 */
#include "app/windows/version_option.h"

#include <windows.h>
// shellapi.h needs windows.h before it
#include <shellapi.h>

#include <string_view>

namespace {

bool AskedForVersion() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  bool asked = false;
  // The first word is the program itself. Words that could not be split come as null, which skips
  // the loop.
  for (int i = 1; words && i < count; ++i)
    asked = asked || std::wstring_view(words[i]) == L"--version";
  LocalFree(words);
  return asked;
}

// The standard output as given (a pipe or a file), else the starting program's console.
HANDLE Output() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output && output != INVALID_HANDLE_VALUE) return output;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
  output =
      CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  return output == INVALID_HANDLE_VALUE ? nullptr : output;
}

}  // namespace

bool AnswerVersionOption() {
  if (!AskedForVersion()) return false;
  constexpr std::string_view kAnswer = "tvfm " TVFM_VERSION "\n";
  if (HANDLE output = Output()) {
    DWORD written = 0;
    WriteFile(output, kAnswer.data(), static_cast<DWORD>(kAnswer.size()), &written, nullptr);
  }
  // True also when there was no output to write to, so that the program ends rather than opening
  // its window.
  return true;
}
