#include "platform/v4l2/loop_renderer.h"

#include "platform/filter.h"
#include "platform/v4l2/errors.h"
#include "platform/v4l2/gain.h"
#include "platform/v4l2/sound_loop.h"
#include "platform/volume.h"

using namespace platform;

namespace v4l2 {

namespace {

class LoopRenderer final : public Filter<IBaseFilter, IBasicAudio> {
 public:
  explicit LoopRenderer(SoundRoute route) : route_(std::move(route)) {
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
    if (volume < kSilence || volume > kFullVolume) return E_INVALIDARG;
    volume_ = volume;
    loop_.SetGain(GainFactor(volume));
    return S_OK;
  }

 private:
  HRESULT OnRun() override {
    loop_.SetGain(GainFactor(volume_));
    return ResultOfErrno(loop_.Start(route_.capture, route_.playback));
  }
  HRESULT OnStop() override {
    loop_.Stop();
    return S_OK;
  }

  SoundRoute route_;
  LONG volume_ = 0;
  SoundLoop loop_;
};

}  // namespace

ComPtr<IBaseFilter> MakeLoopRenderer(SoundRoute route) {
  return MakeObject<LoopRenderer>(std::move(route));
}

}  // namespace v4l2
