/*
 * Keeps the one list of installed cards and registers a device source that makes fresh monikers
 * from it at each listing of video inputs. Filters and tuners may hold a card longer than the list
 * does, so removal is told through the card's present flag.
 */
#include "platform/sim/sim.h"

#include <cstdlib>

#include "platform/com/guids.h"
#include "platform/devices/devices.h"
#include "platform/sim/moniker.h"
#include "platform/sim/sim_setting.h"

using namespace platform;

namespace sim {

namespace {

std::vector<std::shared_ptr<Card>>& InstalledCards() {
  static std::vector<std::shared_ptr<Card>> cards;
  return cards;
}

int source_handle = 0;

std::vector<ComPtr<IMoniker>> ListDevices(REFCLSID category) {
  std::vector<ComPtr<IMoniker>> monikers;
  if (category != CLSID_VideoInputDeviceCategory) return monikers;
  for (const auto& card : InstalledCards()) monikers.push_back(MakeMoniker(card));
  return monikers;
}

}  // namespace

void Install(std::vector<DeviceConfig> devices) {
  Uninstall();
  for (auto& config : devices) {
    auto card = std::make_shared<Card>(std::move(config));
    // Weak, since the card owns failures and a strong capture here would keep both alive for ever.
    card->failures->checkPresent = [weak = std::weak_ptr<Card>(card)] {
      const std::shared_ptr<Card> card = weak.lock();
      return card ? card->CheckPresent() : E_DEVICE_GONE;
    };
    InstalledCards().push_back(std::move(card));
  }
  source_handle = RegisterDeviceSource(ListDevices);
}

void Uninstall() {
  if (source_handle) UnregisterDeviceSource(source_handle);
  source_handle = 0;
  // Must come before the clear: whoever still holds a card learns from this that it is gone.
  for (const auto& card : InstalledCards()) card->present = false;
  InstalledCards().clear();
}

const std::vector<std::shared_ptr<Card>>& Cards() {
  return InstalledCards();
}

std::string InstallFromEnvironment() {
  const char* text = std::getenv("TVFM_SIM");
  if (!text) return {};
  ParseResult parsed = ParseSetting(text);
  // Returns before Install, so cards installed earlier stay in place.
  if (!parsed.error.empty()) return parsed.error;
  Install(std::move(parsed.devices));
  return {};
}

}  // namespace sim
