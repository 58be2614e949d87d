#include <cstdlib>

#include "tuner/tdstvtuner.h"
#include "tuner/volume_levels.h"

using namespace platform;

bool TDSTVTuner::Play() {
  if (!FMediaControl) return false;
  FCaptureBuilder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, FCaptureFilter.Get(),
                                nullptr, nullptr);
  ComPtr<IVideoWindow> videoWindow;
  FGraphBuilder->QueryInterface(TVFM_IID_PPV_ARGS(videoWindow));
  if (videoWindow) {
    videoWindow->put_Visible(OAFALSE);
    videoWindow->put_AutoShow(OAFALSE);
  }
  SetFMMode();
  ApplyFrequency();
  if (!FMediaControl) return false;  // switching to FM mode failed and released the graph
  return Succeeded(FMediaControl->Run());
}

bool TDSTVTuner::Stop() {
  if (!FMediaControl) return false;
  return Succeeded(FMediaControl->Stop());
}

std::int32_t TDSTVTuner::GetVolume() {
  if (!FBasicAudio) return 0;
  LONG volume = 0;
  if (Failed(FBasicAudio->get_Volume(&volume))) return FLastVolumeLevel;
  const std::int32_t level = LevelOfVolume(volume);
  if (level >= 0) FLastVolumeLevel = level;
  return level >= 0 ? level : FLastVolumeLevel;
}

void TDSTVTuner::SetVolume(std::int32_t level) {
  if (level < 0 || level > kTopVolumeLevel) return;
  if (!FBasicAudio) return;
  if (Succeeded(FBasicAudio->put_Volume(VolumeLevels[level]))) FLastVolumeLevel = level;
}

// The level of a device volume: the level whose entry it equals; between two entries, the
// nearer one (the quieter on a tie), but never silence for a volume above it; -1 for a value
// outside the device range, which is not a reading to trust.
std::int32_t TDSTVTuner::LevelOfVolume(LONG volume) {
  for (std::int32_t level = 0; level <= kTopVolumeLevel; ++level) {
    if (VolumeLevels[level] == volume) return level;
  }
  if (volume < VolumeLevels.front() || volume > VolumeLevels.back()) return -1;
  std::int32_t upper = 1;
  while (VolumeLevels[upper] < volume) ++upper;
  const std::int32_t lower = upper - 1;
  const bool nearerUpper = VolumeLevels[upper] - volume < volume - VolumeLevels[lower];
  return nearerUpper || lower == 0 ? upper : lower;
}
