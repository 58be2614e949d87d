#pragma once

#include <ocidl.h>

#include <memory>
#include <string>

#include "platform/sim/card.h"

namespace simcard {

// The registry values in each device's property bag beside "FriendlyName": the TVFM_SIM text
// that the device came from and its place in it.
inline constexpr const wchar_t* kCardsValue = L"TvfmSimCards";
inline constexpr const wchar_t* kIndexValue = L"TvfmSimIndex";

// The card that a device's property bag describes, one per device in a process, so that every
// filter made for the device shares its state; nullptr when the bag does not describe one.
std::shared_ptr<sim::Card> CardOfBag(IPropertyBag* bag);

// Makes the cards that TVFM_SIM describes the system's video-input devices of this module,
// replacing those registered before. A malformed value changes nothing: the cards registered
// before stay, and the message that names the bad part is returned.
std::string RegisterCards(const wchar_t* modulePath, HRESULT* result);
HRESULT UnregisterCards();

}  // namespace simcard
