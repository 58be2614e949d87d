#pragma once

#include <windows.h>

#include <string>

// Gives the control the name that assistive technology reads for it, without changing how it
// looks or behaves: its accessible object is the system's own for the control, answering the
// name with `name`. The system finds the name of some controls in the label made just before
// them, but not of every kind (nor on every system), and not of one that has no label.
void GiveAccessibleName(HWND control, const std::wstring& name);
