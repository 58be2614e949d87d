#include "platform/graph/filter.h"
#include "platform/graph/renderers.h"
#include "platform/graph/volume.h"

namespace platform {

namespace {

// Its volume is the volume of the device whose output pin feeds it, when that pin offers one;
// otherwise a value of its own.
class AudioRenderer final : public Filter<IBaseFilter, IBasicAudio> {
 public:
  AudioRenderer() { input_ = AddPin<PlainPin>({u"In", PINDIR_INPUT, MEDIATYPE_Audio, GUID_NULL}); }

  HRESULT get_Volume(LONG* volume) override {
    if (!volume) return E_POINTER;
    if (const auto device = DeviceVolume()) return device->GetVolume(volume);
    *volume = volume_;
    return S_OK;
  }
  HRESULT put_Volume(LONG volume) override {
    if (!IsDeviceVolume(volume)) return E_INVALIDARG;
    if (const auto device = DeviceVolume()) return device->SetVolume(volume);
    volume_ = volume;
    return S_OK;
  }

 private:
  ComPtr<IDeviceVolume> DeviceVolume() const {
    ComPtr<IPin> source;
    input_->ConnectedTo(source.Put());
    return QueryQuietly<IDeviceVolume>(source);
  }

  ComPtr<PlainPin> input_;
  LONG volume_ = kFullVolume;
};

}  // namespace

ComPtr<IBaseFilter> MakeAudioRenderer() {
  return MakeObject<AudioRenderer>();
}

}  // namespace platform
