/*
 * Adapts a shared Stick to the TunerDevice interface and wraps it in a tuner filter. The mode
 * lives in the Stick, where its other users see it, while the last requested frequency is kept
 * here. Outside FM radio mode, tuning and status requests only check that the stick is present.
 */
#include "platform/sdr/tuner.h"

#include "platform/devices/tuner_device.h"

using namespace platform;

namespace sdr {

namespace {

class StickTuner final : public TunerDevice {
 public:
  explicit StickTuner(std::shared_ptr<Stick> stick) : stick_(std::move(stick)) {}

  HRESULT SetMode(std::uint32_t mode) override {
    if (const HRESULT hr = stick_->receiver->CheckPresent(); Failed(hr)) return hr;
    stick_->mode = mode;
    return S_OK;
  }
  std::uint32_t Mode() const override { return stick_->mode; }
  HRESULT Tune(std::uint32_t hz) override {
    // Kept before the outcome is known, so ReadStatus reports the last request even if the
    // receiver refused it or the mode was TV.
    hz_ = hz;
    if (stick_->mode != KSPROPERTY_TUNER_MODE_FM_RADIO) return stick_->receiver->CheckPresent();
    return stick_->receiver->Tune(hz);
  }
  HRESULT ReadStatus(std::uint32_t* hz, std::int32_t* strength) const override {
    *hz = hz_;
    *strength = 0;
    if (stick_->mode != KSPROPERTY_TUNER_MODE_FM_RADIO) return stick_->receiver->CheckPresent();
    return stick_->receiver->ReadSignal(strength);
  }
  // The receiver's own frequency: the one that it took last, by retuning or by mixing.
  HRESULT ReadFrequency(std::uint32_t* hz) const override {
    if (const HRESULT hr = stick_->receiver->CheckPresent(); Failed(hr)) return hr;
    const std::uint32_t taken = stick_->receiver->Frequency();
    // Zero counts as no frequency taken yet: S_FALSE is returned and *hz is left alone.
    if (taken == 0) return S_FALSE;
    *hz = taken;
    return S_OK;
  }

 private:
  std::shared_ptr<Stick> stick_;
  std::uint32_t hz_ = 0;
};

}  // namespace

ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<Stick> stick) {
  return platform::MakeTunerFilter(std::make_shared<StickTuner>(std::move(stick)));
}

}  // namespace sdr
