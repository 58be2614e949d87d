#include "platform/v4l2/tuner_filter.h"

#include "platform/v4l2/radio.h"

using namespace platform;

namespace v4l2 {

namespace {

class RadioTuner final : public TunerDevice {
 public:
  explicit RadioTuner(std::shared_ptr<Device> device) : device_(std::move(device)) {}

  HRESULT SetMode(std::uint32_t mode) override {
    if (mode == KSPROPERTY_TUNER_MODE_FM_RADIO) return EnterRadioMode(*device_);
    LeaveRadioMode(*device_);
    return S_OK;
  }
  std::uint32_t Mode() const override { return device_->mode; }
  HRESULT Tune(std::uint32_t hz) override { return v4l2::Tune(*device_, hz); }
  HRESULT ReadStatus(std::uint32_t* hz, std::int32_t* strength) const override {
    if (const HRESULT hr = ReadSignal(*device_, strength); Failed(hr)) return hr;
    *hz = device_->frequencyHz;
    return S_OK;
  }

 private:
  std::shared_ptr<Device> device_;
};

}  // namespace

ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<Device> device) {
  return platform::MakeTunerFilter(std::make_shared<RadioTuner>(std::move(device)));
}

}  // namespace v4l2
