/*
 * Presents a sound loop between two devices as a graph filter. Running the filter starts the loop
 * and stopping it ends it, while the volume is kept here and reaches the loop as a linear factor.
 * A volume may therefore be set before the first run and holds across stops.
 */
#include "platform/v4l2/loop_renderer.h"

#include "platform/graph/filter.h"
#include "platform/graph/volume.h"
#include "platform/sound/gain.h"
#include "platform/v4l2/sound_loop.h"

using namespace platform;

namespace v4l2 {

namespace {

class LoopRenderer final : public Filter<IBaseFilter, IBasicAudio> {
 public:
  LoopRenderer(SoundRoute route, std::shared_ptr<LastError> lastError,
               std::shared_ptr<sound::SoundTap> tap)
      : route_(std::move(route)), lastError_(std::move(lastError)), loop_(std::move(tap)) {
    AddPin<PlainPin>({u"In", PINDIR_INPUT, MEDIATYPE_Audio, GUID_NULL});
  }
  ~LoopRenderer() override {
    loop_.SetGain(0.0);
    loop_.Stop();
  }

  HRESULT get_Volume(LONG* volume) override {
    if (!volume) return E_POINTER;
    *volume = volume_;
    return S_OK;
  }
  HRESULT put_Volume(LONG volume) override {
    // A refused volume leaves both volume_ and the loop's gain as they were.
    if (!IsDeviceVolume(volume)) return E_INVALIDARG;
    volume_ = volume;
    loop_.SetGain(sound::GainFactor(volume));
    return S_OK;
  }

 private:
  HRESULT OnRun() override {
    // Without an earlier put_Volume, volume_ is 0, a factor of 1.
    loop_.SetGain(sound::GainFactor(volume_));
    const int error = loop_.Start(route_.capture, route_.playback);
    // One error code covers both devices, so the note names the pair.
    return error == 0 ? S_OK : lastError_->Note(route_.capture + " -> " + route_.playback, error);
  }
  HRESULT OnStop() override {
    loop_.Stop();
    return S_OK;
  }

  SoundRoute route_;
  std::shared_ptr<LastError> lastError_;
  LONG volume_ = 0;
  SoundLoop loop_;
};

}  // namespace

ComPtr<IBaseFilter> MakeLoopRenderer(SoundRoute route, std::shared_ptr<LastError> lastError,
                                     std::shared_ptr<sound::SoundTap> tap) {
  return MakeObject<LoopRenderer>(std::move(route), std::move(lastError), std::move(tap));
}

}  // namespace v4l2
