#pragma once

#include <cstdint>

#include "platform/calls/hresult.h"
#include "platform/v4l2/device.h"

// The FM receiver of a bound card over its radio node: FM and TV mode, volume and mute. Its
// frequency requests and status reads are the tuner filter's (tuner_filter.cpp).
namespace v4l2 {

// Claims the radio node (VIDIOC_S_PRIORITY record, where the driver has priorities). The first
// time, it opens the node and reads the tuner's units, its FM range and the card's volume.
// Nothing happens when FM mode is on already.
platform::HRESULT EnterRadioMode(Device& device);
// Gives up the claim on the radio node, which stays open: the card's tuner is the video
// node's again.
void LeaveRadioMode(Device& device);

// The radio node's volume and mute controls, where it has them; the device keeps the value
// either way.
platform::HRESULT SetVolume(Device& device, platform::LONG volume);
platform::LONG GetVolume(const Device& device);
// Sets the radio node's mute control, where it has one, to what the graph's state asks: muted
// unless the graph runs, and at silence when the node's controls are the volume. A card whose
// sound goes out by cable must not go on playing after Stop or once the graph is released.
platform::HRESULT ApplyMute(Device& device);

}  // namespace v4l2
