#pragma once

#include "platform/calls/hresult.h"

namespace v4l2 {

// A failing result for an errno from a device call; 0 gives S_OK.
platform::HRESULT ResultOfErrno(int error);

}  // namespace v4l2
