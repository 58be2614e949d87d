#include "platform/v4l2/radio.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/graph/volume.h"
#include "platform/v4l2/errors.h"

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

// The volume control is linear in hundredths of a decibel over its range: the control's own
// scale is the driver's business, and tvfm reads back the value it wrote.
std::int32_t ControlOfVolume(LONG volume, const Controls::Range& range) {
  const std::int64_t span = std::int64_t{range.maximum} - range.minimum;
  return static_cast<std::int32_t>(range.minimum +
                                   (span * (volume - kSilence) + kVolumeSpan / 2) / kVolumeSpan);
}

LONG VolumeOfControl(std::int32_t value, const Controls::Range& range) {
  const std::int64_t span = std::int64_t{range.maximum} - range.minimum;
  if (span <= 0) return 0;
  const std::int64_t above = std::clamp<std::int64_t>(value - std::int64_t{range.minimum}, 0, span);
  return static_cast<LONG>(kSilence + (above * kVolumeSpan + span / 2) / span);
}

// Asks for the record priority, or gives it up: the claim that keeps other programs from
// retuning the receiver while tvfm listens.
HRESULT Claim(Device& device, const Fd& radio, v4l2_priority priority) {
  if (!device.priorities) return S_OK;
  const int error = radio.Ioctl(VIDIOC_S_PRIORITY, &priority);
  if (error == ENOTTY || error == EINVAL) {
    device.priorities = false;
    return S_OK;
  }
  return error == 0 ? S_OK : device.Fail(radio, error);
}

// Opens the radio node, claims it, and reads the tuner's units, its FM range and the volume
// control's current value, which is where the card's volume starts.
HRESULT OpenReceiver(Device& device) {
  int error = 0;
  Fd radio = Fd::Open(*device.io, device.card.radio->path, &error);
  if (!radio.IsOpen()) return device.lastError->Note(device.card.radio->path, error);
  radio.ReportAnswersTo(&device.answeredSinceCheck);
  // Another program listening on the card holds it: refuse rather than fight over it.
  if (const HRESULT hr = Claim(device, radio, V4L2_PRIORITY_RECORD); Failed(hr)) return hr;

  auto tuner = Zeroed<v4l2_tuner>();
  tuner.index = 0;
  if ((error = radio.Ioctl(VIDIOC_G_TUNER, &tuner)) != 0) return device.Fail(radio, error);
  if (tuner.type != V4L2_TUNER_RADIO) return E_UNEXPECTED;
  device.unit = FrequencyUnit::OfCapability(tuner.capability);
  device.tunerCapability = tuner.capability;
  device.lowUnits = tuner.rangelow;
  device.highUnits = tuner.rangehigh;
  if (tuner.capability & V4L2_TUNER_CAP_FREQ_BANDS) {
    FindFmBand(radio, &device.lowUnits, &device.highUnits);
  }

  if (const auto range = device.controls.Find(radio, V4L2_CID_AUDIO_VOLUME)) {
    std::int32_t value = 0;
    if (device.controls.Read(radio, V4L2_CID_AUDIO_VOLUME, &value) == 0) {
      device.volume = VolumeOfControl(value, *range);
    }
  }
  device.radio = std::move(radio);
  ApplyMute(device);  // a mute that fails is the card's last error, not a failed switch
  return S_OK;
}

}  // namespace

HRESULT EnterRadioMode(Device& device) {
  if (device.mode == KSPROPERTY_TUNER_MODE_FM_RADIO) return S_OK;
  if (!device.card.radio) return E_NOTIMPL;
  if (!device.radio.IsOpen()) {
    if (const HRESULT hr = OpenReceiver(device); Failed(hr)) return hr;
  } else if (const HRESULT hr = Claim(device, device.radio, V4L2_PRIORITY_RECORD); Failed(hr)) {
    return hr;
  }
  device.mode = KSPROPERTY_TUNER_MODE_FM_RADIO;
  device.tuned = false;
  return S_OK;
}

void LeaveRadioMode(Device& device) {
  if (device.radio.IsOpen()) Claim(device, device.radio, V4L2_PRIORITY_DEFAULT);
  device.mode = KSPROPERTY_TUNER_MODE_TV;
  device.tuned = false;
}

HRESULT SetVolume(Device& device, LONG volume) {
  if (!IsDeviceVolume(volume)) return E_INVALIDARG;
  device.volume = volume;
  if (!device.radio.IsOpen()) return S_OK;
  if (const auto range = device.controls.Find(device.radio, V4L2_CID_AUDIO_VOLUME)) {
    const int error =
        device.controls.Write(device.radio, V4L2_CID_AUDIO_VOLUME, ControlOfVolume(volume, *range));
    if (error != 0) return device.Fail(device.radio, error);
  }
  return ApplyMute(device);
}

LONG GetVolume(const Device& device) {
  return device.volume;
}

HRESULT ApplyMute(Device& device) {
  if (!device.radio.IsOpen()) return S_OK;
  if (!device.controls.Find(device.radio, V4L2_CID_AUDIO_MUTE)) return S_OK;
  const bool muted = !device.running || (!device.looped && device.volume == kSilence);
  const int error = device.controls.Write(device.radio, V4L2_CID_AUDIO_MUTE, muted);
  return error == 0 ? S_OK : device.Fail(device.radio, error);
}

}  // namespace v4l2
