#pragma once

#include <QLocale>
#include <string>

// The decimal separator of a locale as the frequency text uses it: the locale's own when it is
// exactly one character, else ".".
std::string DecimalSeparator(const QLocale& locale);
