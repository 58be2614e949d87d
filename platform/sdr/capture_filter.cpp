/*
 * Opens a software radio stick's receiver and puts a capture filter in front of it. One Stick,
 * held by shared pointer, joins the parts: the filter, its audio pin, the tuner filter and the
 * sound renderer all work on the same receiver and volume. Running the filter starts the receiver,
 * and stopping or destroying it stops the receiver.
 */
#include "platform/sdr/capture_filter.h"

#include "platform/devices/capture_filter.h"
#include "platform/graph/volume.h"
#include "platform/sdr/renderer.h"
#include "platform/sdr/tuner.h"

using namespace platform;

namespace sdr {

namespace {

class VideoCapturePin final : public Pin<IAMStreamConfig> {
 public:
  VideoCapturePin(PinOwner owner, PinInfo info) : Pin(std::move(owner), std::move(info)) {}
  HRESULT GetFormat(VIDEO_STREAM_FORMAT* format) override {
    if (!format) return E_POINTER;
    *format = {};
    return S_OK;
  }
};

// The program plays the stick's sound itself: the pin brings the renderer that does, whose
// gain is the volume; the pin's own volume is only kept.
class AudioOutputPin final : public Pin<IDeviceVolume, IRendererSource> {
 public:
  AudioOutputPin(PinOwner owner, PinInfo info, std::shared_ptr<Stick> stick)
      : Pin(std::move(owner), std::move(info)), stick_(std::move(stick)) {}
  HRESULT GetVolume(LONG* volume) override {
    if (!volume) return E_POINTER;
    *volume = stick_->volume;
    return S_OK;
  }
  HRESULT SetVolume(LONG volume) override {
    // A refused value leaves the stick's volume as it was.
    if (!IsDeviceVolume(volume)) return E_INVALIDARG;
    stick_->volume = volume;
    return S_OK;
  }
  HRESULT MakeRenderer(IBaseFilter** renderer) override {
    if (!renderer) return E_POINTER;
    stick_->rendered = true;
    // The local pointer drops its reference on return, so the caller gets one of its own through
    // AddRef.
    const ComPtr<IBaseFilter> filter = MakeRenderer(stick_);
    *renderer = filter.Get();
    (*renderer)->AddRef();
    return S_OK;
  }

 private:
  static ComPtr<IBaseFilter> MakeRenderer(const std::shared_ptr<Stick>& stick) {
    return MakeSoundRenderer(stick);
  }
  std::shared_ptr<Stick> stick_;
};

// Running it demodulates the sound for the tap and the renderer; a stick that has gone fails.
class CaptureFilter final : public CaptureFilterBase {
 public:
  explicit CaptureFilter(std::shared_ptr<Stick> stick) : stick_(std::move(stick)) {
    AddPin<VideoCapturePin>({u"Capture", PINDIR_OUTPUT, MEDIATYPE_Video, PIN_CATEGORY_CAPTURE});
    // The member is passed, since the constructor's parameter was emptied by the move.
    AddPin<AudioOutputPin>({u"3", PINDIR_OUTPUT, MEDIATYPE_Audio, GUID_NULL}, stick_);
    AttachTuner(MakeTunerFilter(stick_));
  }
  // The audio pin and renderer share the stick, which may therefore outlive the filter: the
  // receiver is stopped here rather than left to the stick's end.
  ~CaptureFilter() override { stick_->receiver->SetRunning(false); }

 private:
  HRESULT OnRun() override {
    // Checked first, so that a failure leaves the receiver unstarted.
    if (const HRESULT hr = stick_->receiver->CheckPresent(); Failed(hr)) return hr;
    stick_->receiver->SetRunning(true);
    return S_OK;
  }
  HRESULT OnStop() override {
    stick_->receiver->SetRunning(false);
    return S_OK;
  }

  std::shared_ptr<Stick> stick_;
};

}  // namespace

HRESULT CreateCaptureFilter(const StickInfo& info, const Settings& settings,
                            std::shared_ptr<DeviceFailures> failures,
                            const std::shared_ptr<std::weak_ptr<Stick>>& bound, REFIID iid,
                            void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  auto stick = std::make_shared<Stick>();
  stick->info = info;
  stick->settings = settings;
  stick->failures = std::move(failures);
  // Reads stick->failures because the parameter has been moved from. On failure bound is untouched
  // and object stays null.
  if (const HRESULT hr = Receiver::Open(info.args, settings, stick->failures, &stick->receiver);
      Failed(hr)) {
    return hr;
  }
  *bound = stick;
  // bound is set before this move, which empties stick; being weak, it keeps no stick alive.
  auto filter = MakeObject<CaptureFilter>(std::move(stick));
  CallLog::Quiet quiet;
  return filter->QueryInterface(iid, object);
}

}  // namespace sdr
