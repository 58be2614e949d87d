#include "platform/v4l2/radio.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/v4l2/errors.h"
#include "platform/volume.h"

using namespace platform;

namespace v4l2 {

namespace {

template <typename T>
T Zeroed() {
  T value;
  std::memset(&value, 0, sizeof value);
  return value;
}

// The FM band among the tuner's bands, when the driver lists them: vivid's receiver covers AM
// and short wave as well, and only the FM band is ours.
bool FindFmBand(const Fd& radio, std::uint32_t* low, std::uint32_t* high) {
  bool found = false;
  for (std::uint32_t index = 0; index < 64; ++index) {
    auto band = Zeroed<v4l2_frequency_band>();
    band.tuner = 0;
    band.type = V4L2_TUNER_RADIO;
    band.index = index;
    if (radio.Ioctl(VIDIOC_ENUM_FREQ_BANDS, &band) != 0) break;
    if (!(band.modulation & V4L2_BAND_MODULATION_FM)) continue;
    if (!found || band.rangehigh - band.rangelow > *high - *low) {
      *low = band.rangelow;
      *high = band.rangehigh;
      found = true;
    }
  }
  return found;
}

struct Control {
  bool present = false;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
};

Control QueryControl(const Fd& radio, std::uint32_t id) {
  auto query = Zeroed<v4l2_queryctrl>();
  query.id = id;
  if (radio.Ioctl(VIDIOC_QUERYCTRL, &query) != 0) return {};
  if (query.flags & V4L2_CTRL_FLAG_DISABLED) return {};
  return {true, query.minimum, query.maximum};
}

int WriteControl(const Fd& radio, std::uint32_t id, std::int32_t value) {
  auto control = Zeroed<v4l2_control>();
  control.id = id;
  control.value = value;
  return radio.Ioctl(VIDIOC_S_CTRL, &control);
}

}  // namespace

HRESULT EnterRadioMode(Device& device) {
  if (device.radio.IsOpen()) return S_OK;
  if (!device.card.radio) return E_NOTIMPL;
  int error = 0;
  Fd radio = Fd::Open(*device.io, device.card.radio->path, &error);
  if (!radio.IsOpen()) return ResultOfErrno(error);

  // Another program listening on the card holds it: refuse rather than fight over it.
  enum v4l2_priority priority = V4L2_PRIORITY_RECORD;
  error = radio.Ioctl(VIDIOC_S_PRIORITY, &priority);
  if (error != 0 && error != ENOTTY && error != EINVAL) return ResultOfErrno(error);

  auto tuner = Zeroed<v4l2_tuner>();
  tuner.index = 0;
  if ((error = radio.Ioctl(VIDIOC_G_TUNER, &tuner)) != 0) return ResultOfErrno(error);
  if (tuner.type != V4L2_TUNER_RADIO) return E_UNEXPECTED;

  device.unit = FrequencyUnit::OfCapability(tuner.capability);
  device.lowUnits = tuner.rangelow;
  device.highUnits = tuner.rangehigh;
  if (tuner.capability & V4L2_TUNER_CAP_FREQ_BANDS) {
    FindFmBand(radio, &device.lowUnits, &device.highUnits);
  }
  device.radio = std::move(radio);
  device.mode = KSPROPERTY_TUNER_MODE_FM_RADIO;
  device.tuned = false;
  SetVolume(device, device.volume);
  return S_OK;
}

void LeaveRadioMode(Device& device) {
  device.radio.Reset();
  device.mode = KSPROPERTY_TUNER_MODE_TV;
  device.tuned = false;
}

HRESULT Tune(Device& device, std::uint32_t hz) {
  device.frequencyHz = hz;
  device.tuned = false;
  if (device.mode != KSPROPERTY_TUNER_MODE_FM_RADIO) return S_OK;
  const std::uint32_t units = device.unit.FromHz(hz);
  if (device.highUnits > device.lowUnits && (units < device.lowUnits || units > device.highUnits)) {
    return E_INVALIDARG;
  }
  auto frequency = Zeroed<v4l2_frequency>();
  frequency.tuner = 0;
  frequency.type = V4L2_TUNER_RADIO;
  frequency.frequency = units;
  if (const int error = device.radio.Ioctl(VIDIOC_S_FREQUENCY, &frequency); error != 0) {
    return ResultOfErrno(error);
  }
  if (device.settle.count() > 0) std::this_thread::sleep_for(device.settle);
  device.tuned = true;
  return S_OK;
}

HRESULT ReadSignal(const Device& device, std::int32_t* level) {
  *level = 0;
  if (device.mode != KSPROPERTY_TUNER_MODE_FM_RADIO || !device.tuned) return S_OK;
  auto tuner = Zeroed<v4l2_tuner>();
  tuner.index = 0;
  if (const int error = device.radio.Ioctl(VIDIOC_G_TUNER, &tuner); error != 0) {
    return ResultOfErrno(error);
  }
  *level = SignalLevel(tuner.signal);
  return S_OK;
}

HRESULT SetVolume(Device& device, LONG volume) {
  if (volume < kSilence || volume > kFullVolume) return E_INVALIDARG;
  device.volume = volume;
  if (!device.radio.IsOpen()) return S_OK;
  if (const Control level = QueryControl(device.radio, V4L2_CID_AUDIO_VOLUME); level.present) {
    // Linear in hundredths of a decibel over the control's range: the control's own scale is
    // the driver's business, and tvfm reads back the value it wrote.
    const std::int64_t span = std::int64_t{level.maximum} - level.minimum;
    const auto value =
        static_cast<std::int32_t>(level.minimum + (span * (volume - kSilence) + 5000) / 10000);
    if (const int error = WriteControl(device.radio, V4L2_CID_AUDIO_VOLUME, value); error) {
      return ResultOfErrno(error);
    }
  }
  if (QueryControl(device.radio, V4L2_CID_AUDIO_MUTE).present) {
    const int error = WriteControl(device.radio, V4L2_CID_AUDIO_MUTE, volume == kSilence);
    if (error != 0) return ResultOfErrno(error);
  }
  return S_OK;
}

LONG GetVolume(const Device& device) {
  return device.volume;
}

void MuteReceiver(Device& device) {
  if (!device.radio.IsOpen()) return;
  if (QueryControl(device.radio, V4L2_CID_AUDIO_MUTE).present) {
    WriteControl(device.radio, V4L2_CID_AUDIO_MUTE, 1);
  }
}

}  // namespace v4l2
