#pragma once

namespace ctl {

extern const char* const kUsage;

}  // namespace ctl
