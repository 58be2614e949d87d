#pragma once

#include <memory>

#include "platform/hresult.h"
#include "platform/v4l2/device.h"

namespace v4l2 {

// Opens the card's video node (a radio-only device's receiver) and makes its capture filter,
// as BindToObject gives it. A node that is busy, gone or no longer a capture node fails.
platform::HRESULT CreateCaptureFilter(Io& io, const CardInfo& card, platform::REFIID iid,
                                      void** object);

}  // namespace v4l2
