#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ctl {

// The width that every line of --help keeps within: a terminal's 80 columns.
inline constexpr std::size_t kHelpWidth = 80;
// Where an entry's description begins, after its term ("  seek up|down").
inline constexpr std::size_t kHelpDescriptionColumn = 21;

// Lays out help text within kHelpWidth, so that a text may be written with its lines broken
// anywhere. An entry is a line that begins with two spaces: its term, then after two or more
// spaces its description, which the lines indented further below it go on. Its description
// is filled from kHelpDescriptionColumn, beside a term short enough, else under it. A paragraph
// is a run of lines that begin with no space, filled from the first column. Empty lines stay,
// and so does any other line (the usage lines' second form). A word wider than its space
// stands alone on its line.
std::string FitHelp(std::string_view text);

}  // namespace ctl
