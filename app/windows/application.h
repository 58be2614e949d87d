#pragma once

#include <windows.h>

#include <exception>
#include <string>

// The title of the application: the program file's name without its folder, cut at its first
// ".", every letter after the first in lower case ("Tvfm" for tvfm.exe).
std::wstring ApplicationTitle();

// The report of an exception that escaped an event handler: the mouse capture cancelled, then
// a message box with the stop icon, the application title and the message.
void ReportException(HWND owner, const std::exception_ptr& error);

// The decimal separator of the thread's locale: its own when it is one character, else ".".
std::string DecimalSeparator();
