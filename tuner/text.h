#pragma once

#include <string>
#include <string_view>

// Narrow text is UTF-8 on this platform; the platform's names are UTF-16. An unpaired
// surrogate becomes U+FFFD.
std::string NarrowFromWide(std::u16string_view wide);

// The text with every letter folded by Unicode simple case folding: two texts are the same
// with letter case ignored exactly when their folded forms are equal.
std::string FoldCase(std::string_view text);
