#pragma once

#include <windows.h>

#include <string>

// Gives the control the name that assistive technology reads for it, without changing how it
// looks or behaves: its accessible object is the system's own for the control, answering the
// name with `name`. This is the one place where a control's name comes from: the system's own
// search for it (the label made just before the control, for some kinds of control on some
// systems) finds none in the designed order, where the labels come first, and a control
// without a label has none to find.
void GiveAccessibleName(HWND control, const std::wstring& name);
