#pragma once

#include <string>
#include <string_view>

#include "platform/com/unknown.h"

// Narrow text is UTF-8; the platform's names are UTF-16. An unpaired surrogate becomes U+FFFD.
std::string NarrowFromWide(std::basic_string_view<platform::WideChar> wide);

// The text with every letter folded by Unicode simple case folding: two texts are the same
// with letter case ignored exactly when their folded forms are equal.
std::string FoldCase(std::string_view text);
