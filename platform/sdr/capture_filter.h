#pragma once

#include <memory>

#include "platform/calls/hresult.h"
#include "platform/com/unknown.h"
#include "platform/sdr/stick.h"

namespace sdr {

// Opens the stick and makes its capture filter, as BindToObject gives it: a video capture pin
// with an empty format (so that the graph builds), an audio pin that brings the stick's sound
// renderer, and the tuner. bound is the stick while the filter lives.
platform::HRESULT CreateCaptureFilter(const StickInfo& info, const Settings& settings,
                                      std::shared_ptr<platform::DeviceFailures> failures,
                                      const std::shared_ptr<std::weak_ptr<Stick>>& bound,
                                      platform::REFIID iid, void** object);

}  // namespace sdr
