#pragma once

#include "platform/com/unknown.h"

namespace platform {

using ::CoCreateInstance;
using ::CoInitialize;
using ::CoUninitialize;

}  // namespace platform
