#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/sim/card.h"

namespace sim {

// Makes the given cards the system's video-input devices, in this order, replacing any that
// were installed before. Cards stay installed until Uninstall().
void Install(std::vector<DeviceConfig> devices);
void Uninstall();

// The installed cards, in enumeration order.
const std::vector<std::shared_ptr<Card>>& Cards();

// Installs the cards that TVFM_SIM describes (or, for "@PATH", the file that it names); without
// TVFM_SIM, none. On a malformed value or an unreadable file installs nothing and returns the
// message that names the bad part.
std::string InstallFromEnvironment();

// The capture filter of a card, as BindToObject gives it (platform/sim/capture_filter.cpp).
platform::HRESULT CreateCaptureFilter(const std::shared_ptr<Card>& card, platform::REFIID iid,
                                      void** object);

}  // namespace sim
