#pragma once

#include <memory>

#include "platform/calls/hresult.h"
#include "platform/v4l2/device.h"

namespace v4l2 {

// Opens the card's video node (a radio-only device's receiver) and makes its capture filter,
// as BindToObject gives it. A node that is busy, gone or no longer a capture node fails.
// Failures on the card's nodes, then and later, are noted in lastError; bound is the card
// while the filter lives.
platform::HRESULT CreateCaptureFilter(Io& io, const CardInfo& card,
                                      std::shared_ptr<LastError> lastError,
                                      const std::shared_ptr<std::weak_ptr<Device>>& bound,
                                      platform::REFIID iid, void** object);

// Asks the card's capture node whether it is still there (the failure noted).
platform::HRESULT CheckPresent(Device& device);
// The moniker's presence check: S_OK without asking when the card's last request was answered
// since the last such check (the card has just said that it is there), else CheckPresent.
platform::HRESULT CheckStillPresent(Device& device);
// Leaves the receiver sounding when the running graph is stopped and released: S_FALSE, and
// not so, for a card whose sound the program loops itself.
platform::HRESULT KeepPlayingAfterRelease(Device& device);

}  // namespace v4l2
