#pragma once

#include <cstdint>

#include "platform/hresult.h"
#include "platform/v4l2/device.h"

// The FM receiver of a bound card over its radio node.
namespace v4l2 {

// Opens the radio node and claims it (VIDIOC_S_PRIORITY record, where the driver has
// priorities), reads the tuner's units and its FM range, and applies the device volume.
// Nothing happens when FM mode is on already.
platform::HRESULT EnterRadioMode(Device& device);
// Gives the radio node back: the card's tuner is the video node's again.
void LeaveRadioMode(Device& device);

// Remembers the frequency and, in FM mode, sends it to the receiver. A frequency outside the
// receiver's range is refused, not left to the driver to clamp.
platform::HRESULT Tune(Device& device, std::uint32_t hz);

// The signal on the 0-3 scale: 0 outside FM mode and after a frequency request that failed.
platform::HRESULT ReadSignal(const Device& device, std::int32_t* level);

// The radio node's volume and mute controls, where it has them; the device keeps the value
// either way.
platform::HRESULT SetVolume(Device& device, platform::LONG volume);
platform::LONG GetVolume(const Device& device);
// Mutes the receiver where it has a mute control, in FM mode; the device keeps its volume.
// For the graph's end: a card whose sound goes out by cable must not go on playing.
void MuteReceiver(Device& device);

}  // namespace v4l2
