#include "platform/sim/moniker.h"

#include "platform/device_moniker.h"

using namespace platform;

namespace sim {

ComPtr<IMoniker> MakeMoniker(std::shared_ptr<Card> card) {
  MonikerDevice device;
  device.friendlyName = card->config.friendlyName;
  device.bagOpens = card->config.bagOpens;
  device.details = {{}, "sim", card->config.hasTuner};
  device.failures = card->failures;
  device.bindCaptureFilter = [card = std::move(card)](REFIID iid, void** object) {
    return CreateCaptureFilter(card, iid, object);
  };
  return MakeDeviceMoniker(std::move(device));
}

}  // namespace sim
