#pragma once

#include <QString>

// The title that the application shows in its message boxes: the program file's name without
// its folder, cut at its first ".", with every letter after the first in lower case.
QString ApplicationTitle(const QString& programPath);
