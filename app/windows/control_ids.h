#pragma once

#include <string_view>

#include "form/form1_design.h"

// The control identifiers of the main window, which its test driver uses too: one for each
// control of the design, in its order.
constexpr int kFirstControlId = 101;

constexpr int ControlId(std::string_view name) {
  return kFirstControlId + static_cast<int>(form1::IndexOf(name));
}
