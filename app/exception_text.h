#pragma once

#include <exception>
#include <string>
#include <string_view>

// The message of an exception that reached the application: what() of a std::exception, a
// fixed text for anything else.
std::string ExceptionMessage(const std::exception_ptr& error);

// The message as the report shows it: with "." added when it is not empty and its last
// character's code lies above that of ".".
std::string ExceptionReportText(std::string_view message);
