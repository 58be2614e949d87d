/*
 * Asks the system for the program's title, its error box and its decimal separator; the error box
 * takes its title from ApplicationTitle.
 */
#include "app/windows/application.h"

#include "app/exception_text.h"
#include "platform/windows/wide_text.h"

std::wstring ApplicationTitle() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  name.erase(0, name.find_last_of(L"\\/") + 1);
  // Without a dot, find gives npos, which the size caps, so nothing is cut.
  name.erase(std::min(name.find(L'.'), name.size()));
  if (name.size() > 1) CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

void ReportException(HWND owner, const std::exception_ptr& error) {
  if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
  const std::wstring text = WideFromUtf8(ExceptionReportText(ExceptionMessage(error)));
  MessageBoxW(owner, text.c_str(), ApplicationTitle().c_str(), MB_OK | MB_ICONSTOP);
}

std::string DecimalSeparator() {
  wchar_t separator[4];
  // The count includes the closing null: 2 means one character, 0 a failure.
  if (GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, separator, 4) != 2) return ".";
  return Utf8FromWide({separator, 1});
}
