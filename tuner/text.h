#pragma once

#include <string>
#include <string_view>

// Narrow text is UTF-8 on this platform; the platform's names are UTF-16. An unpaired
// surrogate becomes U+FFFD.
std::string NarrowFromWide(std::u16string_view wide);
std::u16string WideFromNarrow(std::string_view narrow);

// Whole-text comparison with letter case ignored, by Unicode simple case folding.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// The text with every letter folded as that comparison folds it: two texts are the same with
// case ignored exactly when their folded forms are equal.
std::string FoldCase(std::string_view text);
