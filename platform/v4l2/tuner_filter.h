#pragma once

#include <memory>

#include "platform/com_ptr.h"
#include "platform/dshow.h"
#include "platform/v4l2/device.h"

namespace v4l2 {

// What the tuner's output pin carries to the capture filter's input pin.
inline constexpr platform::GUID MEDIATYPE_AnalogVideo{
    0x0482DDE1, 0x7817, 0x11CF, {0x8A, 0x03, 0x00, 0xAA, 0x00, 0x6E, 0xCB, 0x65}};

// A card's FM receiver: IAMTVTuner and the tuner property set over the radio node, and one
// output pin that feeds the capture filter.
platform::ComPtr<platform::IBaseFilter> MakeTunerFilter(std::shared_ptr<Device> device);

}  // namespace v4l2
