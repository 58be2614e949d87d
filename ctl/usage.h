#pragma once

#include <string>

namespace ctl {

// The text of tvfm-ctl --help.
std::string Usage();

}  // namespace ctl
