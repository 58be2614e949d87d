/*
 * Describes one SDR stick as a device moniker, filling a MonikerDevice with its labels and a set
 * of callbacks. The callbacks share one slot, bound, which is also handed to CreateCaptureFilter;
 * nothing here fills it. Each callback locks the slot afresh and asks the live stick's receiver,
 * so it needs an answer of its own for when there is no stick.
 */
#include "platform/sdr/moniker.h"

#include <memory>

#include "platform/devices/device_moniker.h"
#include "platform/sdr/capture_filter.h"
#include "platform/text/utf.h"

using namespace platform;

namespace sdr {

ComPtr<IMoniker> MakeMoniker(StickInfo stick, const Settings& settings) {
  auto failures = std::make_shared<DeviceFailures>();
  MonikerDevice device;
  device.friendlyName = Utf16FromUtf8(stick.label);
  device.failures = failures;
  device.details.nodes = {stick.args};
  device.details.bus = "soapysdr";
  device.details.tuner = true;
  // The outer shared_ptr lets every callback see a stick put in the slot later; the inner weak_ptr
  // keeps the moniker from holding that stick alive.
  auto bound = std::make_shared<std::weak_ptr<Stick>>();
  failures->checkPresent = [bound] {
    const std::shared_ptr<Stick> live = bound->lock();
    return live ? live->receiver->CheckPresent() : S_OK;
  };
  // The program demodulates the sound itself: it ends with the graph.
  device.keepPlaying = [bound] {
    const std::shared_ptr<Stick> live = bound->lock();
    return live && live->receiver->Running() ? S_FALSE : E_UNEXPECTED;
  };
  device.soundFormat = [bound](SoundFormat* format) {
    const std::shared_ptr<Stick> live = bound->lock();
    if (!live || !live->receiver->Running()) return E_UNEXPECTED;
    if (const HRESULT hr = live->receiver->CheckPresent(); Failed(hr)) return hr;
    *format = live->receiver->Tap()->Format();
    return format->rate ? S_OK : E_UNEXPECTED;
  };
  // A null sink detaches. That succeeds without a stick and skips the running and presence checks,
  // so that a stopped or unplugged stick can still let go of its sink.
  device.soundSink = [bound](ISoundSink* sink) {
    const std::shared_ptr<Stick> live = bound->lock();
    if (!live) return sink ? E_UNEXPECTED : S_OK;
    if (sink) {
      if (!live->receiver->Running()) return E_UNEXPECTED;
      if (const HRESULT hr = live->receiver->CheckPresent(); Failed(hr)) return hr;
    }
    live->receiver->Tap()->SetSink(sink);
    return S_OK;
  };
  // Stereo as the pilot's loop tells it, RDS as the block sync does while the sound runs.
  device.receptionFlags = [bound](ReceptionFlags* flags) {
    const std::shared_ptr<Stick> live = bound->lock();
    if (!live || live->mode != KSPROPERTY_TUNER_MODE_FM_RADIO) return S_FALSE;
    return live->receiver->ReadFlags(flags);
  };
  // The stick's own RDS demodulator, decoded as a V4L2 card's blocks are.
  device.readRds = [bound](RdsReport* report) {
    const std::shared_ptr<Stick> live = bound->lock();
    if (!live || live->mode != KSPROPERTY_TUNER_MODE_FM_RADIO) return E_UNEXPECTED;
    return live->receiver->ReadRds(report);
  };
  // The stick is moved from here, so its label and args must be read above. Settings are copied,
  // as the caller's reference may not outlive the moniker.
  device.bindCaptureFilter = [stick = std::move(stick), settings, failures, bound](REFIID iid,
                                                                                   void** object) {
    return CreateCaptureFilter(stick, settings, failures, bound, iid, object);
  };
  return MakeDeviceMoniker(std::move(device));
}

}  // namespace sdr
