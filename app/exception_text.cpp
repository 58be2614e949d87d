#include "app/exception_text.h"

std::string ExceptionMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

std::string ExceptionReportText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned: the last byte of a UTF-8 sequence lies above '.', like its character.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}
