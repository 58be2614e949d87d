#pragma once

#include "platform/unknown.h"

namespace platform {

using ::CoCreateInstance;
using ::CoInitialize;
using ::CoUninitialize;

}  // namespace platform
