#include "platform/v4l2/capture_filter.h"

#include <linux/videodev2.h>

#include <cstring>
#include <utility>

#include "platform/devices/capture_filter.h"
#include "platform/v4l2/capture_pins.h"
#include "platform/v4l2/radio.h"
#include "platform/v4l2/tuner_filter.h"

using namespace platform;

namespace v4l2 {

namespace {

// A card's capture filter: video capture and audio output pins and, on a card with an FM
// receiver, an input pin fed by the tuner filter, which it holds. Running checks that the card
// is still there and unmutes the receiver; stopping and the release mute it. No picture is
// captured.
class CaptureFilter final : public CaptureFilterBase {
 public:
  explicit CaptureFilter(std::shared_ptr<Device> device) : device_(std::move(device)) {
    AddPin<VideoCapturePin>({u"Capture", PINDIR_OUTPUT, MEDIATYPE_Video, PIN_CATEGORY_CAPTURE},
                            device_);
    AddPin<AudioOutputPin>({u"3", PINDIR_OUTPUT, MEDIATYPE_Audio, GUID_NULL}, device_);
    if (device_->card.radio) AttachTuner(MakeTunerFilter(device_));
  }

  ~CaptureFilter() override {
    if (device_->keepPlaying) return;
    device_->running = false;
    ApplyMute(*device_);
  }

 private:
  // A mute control that does not answer is the card's last error, not a reason to stop.
  HRESULT OnRun() override {
    if (const HRESULT hr = CheckPresent(*device_); Failed(hr)) return hr;
    device_->running = true;
    ApplyMute(*device_);
    return S_OK;
  }
  // Once the card is to go on playing, only the graph's release stops the filter.
  HRESULT OnStop() override {
    if (device_->keepPlaying) return S_OK;
    device_->running = false;
    ApplyMute(*device_);
    return S_OK;
  }

  std::shared_ptr<Device> device_;
};

}  // namespace

HRESULT CheckPresent(Device& device) {
  v4l2_capability cap;
  std::memset(&cap, 0, sizeof cap);
  const int error = device.capture.Ioctl(VIDIOC_QUERYCAP, &cap);
  return error == 0 ? S_OK : device.Fail(device.capture, error);
}

HRESULT CheckStillPresent(Device& device) {
  if (std::exchange(device.answeredSinceCheck, false)) return S_OK;
  const HRESULT hr = CheckPresent(device);
  device.answeredSinceCheck = false;  // the check's own answer says nothing to the next one
  return hr;
}

HRESULT KeepPlayingAfterRelease(Device& device) {
  if (device.looped) return S_FALSE;
  device.keepPlaying = true;
  return S_OK;
}

HRESULT CreateCaptureFilter(Io& io, const CardInfo& card, std::shared_ptr<LastError> lastError,
                            const std::shared_ptr<std::weak_ptr<Device>>& bound, REFIID iid,
                            void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  auto device = std::make_shared<Device>(io, card, std::move(lastError));
  device->settle = SettleTimeFromEnvironment();
  const NodeInfo& node = card.video ? *card.video : *card.radio;
  int error = 0;
  device->capture = Fd::Open(io, node.path, &error);
  if (!device->capture.IsOpen()) return device->lastError->Note(node.path, error);
  device->capture.ReportAnswersTo(&device->answeredSinceCheck);
  if (const HRESULT hr = CheckPresent(*device); Failed(hr)) return hr;
  *bound = device;

  auto filter = MakeObject<CaptureFilter>(std::move(device));
  CallLog::Quiet quiet;
  return filter->QueryInterface(iid, object);
}

}  // namespace v4l2
