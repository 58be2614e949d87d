/*
 * Converts between UTF-8 and wide strings with two calls each way: the first, without a buffer,
 * returns the length, and the second fills a string of that length.
 */
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// UTF-8, tvfm's narrow text, to and from the system's wide strings.
inline std::wstring WideFromUtf8(std::string_view text) {
  // With an explicit length the result has no terminator counted in, and empty text gives an empty
  // string.
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

inline std::string Utf8FromWide(std::wstring_view wide) {
  const int size = static_cast<int>(wide.size());
  std::string text(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  return text;
}
