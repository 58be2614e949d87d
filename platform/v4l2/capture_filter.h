#pragma once

#include <memory>

#include "platform/hresult.h"
#include "platform/v4l2/device.h"

namespace v4l2 {

// Opens the card's video node (a radio-only device's receiver) and makes its capture filter,
// as BindToObject gives it. A node that is busy, gone or no longer a capture node fails.
// Failures on the card's nodes, then and later, are noted in lastError.
platform::HRESULT CreateCaptureFilter(Io& io, const CardInfo& card,
                                      std::shared_ptr<LastError> lastError, platform::REFIID iid,
                                      void** object);

}  // namespace v4l2
