#include "platform/v4l2/moniker.h"

#include <memory>

#include "platform/devices/device_moniker.h"
#include "platform/text/utf.h"
#include "platform/v4l2/capture_filter.h"
#include "platform/v4l2/rds_reader.h"

using namespace platform;

namespace v4l2 {

// The card's last error lives as long as its moniker, so that it outlasts the graph that met it.
ComPtr<IMoniker> MakeMoniker(Io& io, CardInfo card) {
  auto lastError = std::make_shared<LastError>();
  MonikerDevice device;
  device.friendlyName = Utf16FromUtf8(card.name);
  device.failures = lastError;
  const NodeInfo& first = card.video ? *card.video : *card.radio;
  device.details.bus = first.busInfo;
  for (const auto& node : {card.video, card.radio}) {
    if (node) device.details.nodes.push_back(node->path);
  }
  device.details.tuner = card.radio.has_value();
  // While a graph holds the card, its moniker can ask it whether it is still there (without
  // asking again when its last request has just been answered), and have it go on sounding
  // after the graph.
  auto bound = std::make_shared<std::weak_ptr<Device>>();
  lastError->checkPresent = [bound] {
    const std::shared_ptr<Device> card = bound->lock();
    return card ? CheckStillPresent(*card) : S_OK;
  };
  device.keepPlaying = [bound] {
    const std::shared_ptr<Device> card = bound->lock();
    return card ? KeepPlayingAfterRelease(*card) : E_UNEXPECTED;
  };
  // Its sound, while a graph holds it and loops it.
  device.soundFormat = [bound](SoundFormat* format) {
    const std::shared_ptr<Device> card = bound->lock();
    return card ? GetSoundFormat(*card, format) : E_UNEXPECTED;
  };
  device.soundSink = [bound](ISoundSink* sink) {
    const std::shared_ptr<Device> card = bound->lock();
    if (!card) return sink ? E_UNEXPECTED : S_OK;
    return SetSoundSink(*card, sink);
  };
  if (HasRds(card)) {
    device.readRds = [bound](RdsReport* report) {
      const std::shared_ptr<Device> card = bound->lock();
      return card ? ReadRds(*card, report) : E_UNEXPECTED;
    };
  }
  if (card.radio) {
    device.receptionFlags = [bound](ReceptionFlags* flags) {
      const std::shared_ptr<Device> card = bound->lock();
      return card ? ReceptionFlagsOf(*card, flags) : S_FALSE;
    };
  }
  device.bindCaptureFilter = [&io, card = std::move(card), lastError, bound](REFIID iid,
                                                                             void** object) {
    return CreateCaptureFilter(io, card, lastError, bound, iid, object);
  };
  return MakeDeviceMoniker(std::move(device));
}

}  // namespace v4l2
