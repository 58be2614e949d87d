#include "platform/v4l2/tuner_filter.h"

#include <linux/videodev2.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/devices/coarse_clock.h"
#include "platform/v4l2/radio.h"

using namespace platform;

namespace v4l2 {

namespace {

// How long a signal reading stands for the signal now. A receiver's reading does not change
// within a few milliseconds at one frequency, and a caller that reads the signal again right
// after a search stopped on it (tvfm-ctl's scan, for each station) need not ask the driver.
constexpr std::chrono::milliseconds kSignalFresh{10};

// The receiver's frequency requests and status reads are here, with the tuner's methods that
// make them, so that each try of a search is one call into the backend and its ioctl.
class RadioTuner final : public TunerDevice {
 public:
  explicit RadioTuner(std::shared_ptr<Device> device) : device_(std::move(device)) {}

  HRESULT SetMode(std::uint32_t mode) override {
    if (mode == KSPROPERTY_TUNER_MODE_FM_RADIO) return EnterRadioMode(*device_);
    LeaveRadioMode(*device_);
    return S_OK;
  }
  std::uint32_t Mode() const override { return device_->mode; }

  // Remembers the frequency and, in FM mode, sends it to the receiver. A frequency outside the
  // receiver's range is refused, not left to the driver to clamp.
  HRESULT Tune(std::uint32_t hz) override {
    Device& device = *device_;
    device.frequencyHz = hz;
    device.tuned = false;
    device.signal.reset();
    // RDS starts afresh at the next read; a search that no one reads RDS on pays a flag.
    device.rdsRestart = true;
    if (device.rds) device.tuneTime = CoarseMonotonicNow();
    if (device.mode != KSPROPERTY_TUNER_MODE_FM_RADIO) return S_OK;
    const std::uint32_t units = device.unit.FromHz(hz);
    if (device.highUnits > device.lowUnits &&
        (units < device.lowUnits || units > device.highUnits)) {
      return E_INVALIDARG;
    }
    v4l2_frequency frequency;
    std::memset(&frequency, 0, sizeof frequency);
    frequency.tuner = 0;
    frequency.type = V4L2_TUNER_RADIO;
    frequency.frequency = units;
    if (const int error = device.radio.Ioctl(VIDIOC_S_FREQUENCY, &frequency); error != 0) {
      return device.Fail(device.radio, error);
    }
    if (device.settle.count() > 0) std::this_thread::sleep_for(device.settle);
    device.tuned = true;
    return S_OK;
  }

  HRESULT ReadStatus(std::uint32_t* hz, std::int32_t* strength) const override {
    const HRESULT hr = ReadSignal(strength);
    if (Succeeded(hr)) *hz = device_->frequencyHz;
    return hr;
  }

  // The receiver's own answer, in either mode: the radio node stays open from the graph's
  // build, and a driver may have rounded the frequency to its step.
  HRESULT ReadFrequency(std::uint32_t* hz) const override {
    Device& device = *device_;
    if (!device.radio.IsOpen()) return S_FALSE;
    v4l2_frequency frequency;
    std::memset(&frequency, 0, sizeof frequency);
    frequency.tuner = 0;
    if (const int error = device.radio.Ioctl(VIDIOC_G_FREQUENCY, &frequency); error != 0) {
      return device.Fail(device.radio, error);
    }
    const std::uint64_t read = device.unit.ToHz(frequency.frequency);
    if (read > UINT32_MAX) return E_UNEXPECTED;
    *hz = static_cast<std::uint32_t>(read);
    return S_OK;
  }

 private:
  // The signal on the 0-3 scale: 0 outside FM mode and after a frequency request that failed.
  HRESULT ReadSignal(std::int32_t* level) const {
    Device& device = *device_;
    *level = 0;
    if (device.mode != KSPROPERTY_TUNER_MODE_FM_RADIO || !device.tuned) return S_OK;
    const auto now = CoarseMonotonicNow();
    if (device.signal && now - device.signalTime < kSignalFresh) {
      *level = *device.signal;
      return S_OK;
    }
    v4l2_tuner tuner;
    std::memset(&tuner, 0, sizeof tuner);
    tuner.index = 0;
    if (const int error = device.radio.Ioctl(VIDIOC_G_TUNER, &tuner); error != 0) {
      device.signal.reset();
      return device.Fail(device.radio, error);
    }
    *level = SignalLevel(tuner.signal);
    device.signal = *level;
    device.rxsubchans = tuner.rxsubchans;
    device.signalTime = now;
    return S_OK;
  }

  std::shared_ptr<Device> device_;
};

}  // namespace

ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<Device> device) {
  return platform::MakeTunerFilter(std::make_shared<RadioTuner>(std::move(device)));
}

}  // namespace v4l2
