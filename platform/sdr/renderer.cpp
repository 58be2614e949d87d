/*
 * Plays a stick's demodulated sound as a graph filter: running it starts the playback output, and
 * stopping or destroying it stops that output. The output belongs to the stick's receiver, so the
 * filter keeps only its share of the stick and the volume, which outlasts a stop.
 */
#include "platform/sdr/renderer.h"

#include <cstdlib>
#include <cstring>

#include "platform/graph/filter.h"
#include "platform/graph/volume.h"
#include "platform/sound/gain.h"

using namespace platform;

namespace sdr {

namespace {

std::string PlaybackDevice() {
  const char* chosen = std::getenv("TVFM_ALSA_PLAYBACK");
  // A variable that is set but empty counts as unset.
  return chosen && *chosen ? chosen : "default";
}

class SoundRenderer final : public Filter<IBaseFilter, IBasicAudio> {
 public:
  explicit SoundRenderer(std::shared_ptr<Stick> stick) : stick_(std::move(stick)) {
    AddPin<PlainPin>({u"In", PINDIR_INPUT, MEDIATYPE_Audio, GUID_NULL});
  }
  ~SoundRenderer() override { Output().Stop(); }

  HRESULT get_Volume(LONG* volume) override {
    if (!volume) return E_POINTER;
    *volume = volume_;
    return S_OK;
  }
  HRESULT put_Volume(LONG volume) override {
    if (!IsDeviceVolume(volume)) return E_INVALIDARG;
    // Kept as well as applied, since get_Volume answers from it and OnRun sets the gain from it
    // again.
    volume_ = volume;
    Output().SetGain(sound::GainFactor(volume));
    return S_OK;
  }

 private:
  SoundOutput& Output() { return stick_->receiver->Output(); }
  HRESULT OnRun() override {
    // Set before the start, so that the first frames already play at this volume.
    Output().SetGain(sound::GainFactor(volume_));
    const std::string playback = PlaybackDevice();
    const int error = Output().Start(playback, kSoundRate);
    if (error == 0) return S_OK;
    stick_->failures->Note("sound: " + playback + ": " + std::strerror(error));
    return E_FAIL;
  }
  HRESULT OnStop() override {
    Output().Stop();
    return S_OK;
  }

  std::shared_ptr<Stick> stick_;
  LONG volume_ = 0;
};

}  // namespace

ComPtr<IBaseFilter> MakeSoundRenderer(std::shared_ptr<Stick> stick) {
  return MakeObject<SoundRenderer>(std::move(stick));
}

}  // namespace sdr
