#pragma once

#include <QFont>

// The window's font: "MS Sans Serif" at 11 pixels. Where that face is missing, one of Arial's
// metrics comes closest to its widths.
QFont WindowFont();
