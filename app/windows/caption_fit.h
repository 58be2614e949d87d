#pragma once

#include <windows.h>

#include <vector>

// The window's font: "MS Sans Serif" at 8 points (11 pixels), or the system's stand-in where
// that face is missing. A stand-in that is wider is narrowed just enough that every caption
// keeps to one line within its control; a face that fits already is left as it is.
HFONT CreateFittingFont(const std::vector<HWND>& captioned);
