/*
 * Describes a card to the device layer as callbacks over the card's live state, which
 * MakeDeviceMoniker turns into a moniker. A sound format or a new sink is given only while the
 * card runs, which its capture filter brings about. Several monikers may be made for one card;
 * they share its failures and its one test tone.
 */
#include "platform/sim/moniker.h"

#include "platform/devices/device_moniker.h"
#include "platform/sim/rds.h"
#include "platform/sim/test_tone.h"

using namespace platform;

namespace sim {

ComPtr<IMoniker> MakeMoniker(std::shared_ptr<Card> card) {
  MonikerDevice device;
  device.friendlyName = card->config.friendlyName;
  device.bagOpens = card->config.bagOpens;
  device.details = {{}, "sim", card->config.hasTuner};
  device.failures = card->failures;
  // A simulated card's sound is its own, as a card's that leaves it by cable.
  device.keepPlaying = [weak = std::weak_ptr<Card>(card)] {
    const std::shared_ptr<Card> live = weak.lock();
    // Only a running card can be kept playing; from then on the capture filter's stop and
    // destructor leave running set.
    if (!live || !live->running) return E_UNEXPECTED;
    live->keepPlaying = true;
    return S_OK;
  };
  // Its sound passes through the program as a test tone while its graph runs.
  if (!card->tone) card->tone = std::make_shared<TestTone>(card->present);
  device.soundFormat = [weak = std::weak_ptr<Card>(card)](SoundFormat* format) {
    const std::shared_ptr<Card> live = weak.lock();
    if (!live) return E_DEVICE_GONE;
    if (const HRESULT hr = live->CheckPresent(); Failed(hr)) return hr;
    if (!live->running) return E_UNEXPECTED;
    *format = {kToneRate, kToneChannels};
    return S_OK;
  };
  device.soundSink = [weak = std::weak_ptr<Card>(card)](ISoundSink* sink) {
    const std::shared_ptr<Card> live = weak.lock();
    if (!live) return E_DEVICE_GONE;
    // Taking the sink away comes before the checks, so that it works on a stopped or missing card
    // too; it ends the delivery thread.
    if (!sink) {
      live->tone->SetSink(nullptr);
      return S_OK;
    }
    if (const HRESULT hr = live->CheckPresent(); Failed(hr)) return hr;
    if (!live->running) return E_UNEXPECTED;
    live->tone->SetSink(sink);
    return S_OK;
  };
  // A station without a name sends no RDS.
  if (card->config.hasTuner && card->config.rds) {
    device.readRds = [weak = std::weak_ptr<Card>(card)](RdsReport* report) {
      const std::shared_ptr<Card> live = weak.lock();
      return live ? ReadSimulatedRds(*live, report) : E_UNEXPECTED;
    };
    device.receptionFlags = [weak = std::weak_ptr<Card>(card)](ReceptionFlags* flags) {
      const std::shared_ptr<Card> live = weak.lock();
      return live ? SimulatedReceptionFlags(*live, flags) : S_FALSE;
    };
  }
  // The one strong hold on the card among these callbacks, and a move, so it must follow every
  // other use of card.
  device.bindCaptureFilter = [card = std::move(card)](REFIID iid, void** object) {
    return CreateCaptureFilter(card, iid, object);
  };
  return MakeDeviceMoniker(std::move(device));
}

}  // namespace sim
