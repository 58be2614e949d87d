/*
 * Converts a locale's decimal point to UTF-8, possibly several bytes.
 */
#include "app/decimal_separator.h"

std::string DecimalSeparator(const QLocale& locale) {
  const QString separator = locale.decimalPoint();
  if (separator.size() != 1) return ".";
  return separator.toStdString();
}
