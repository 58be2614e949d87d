#pragma once

#include "platform/devices/tuner_device.h"
#include "platform/graph/filter.h"
#include "platform/graph/pin.h"

namespace platform {

// What every backend's capture filter shares: on a card with a tuner, an analog video input
// pin fed by the tuner filter, which the capture filter holds for its whole life, so that the
// capture graph builder finds the tuner upstream.
class CaptureFilterBase : public Filter<IBaseFilter> {
 protected:
  ~CaptureFilterBase() override {
    CallLog::Quiet quiet;
    if (tunerInput_) tunerInput_->Disconnect();
  }

  void AttachTuner(ComPtr<IBaseFilter> tuner) {
    tuner_ = std::move(tuner);
    tunerInput_ =
        AddPin<PlainPin>({u"Analog Video In", PINDIR_INPUT, MEDIATYPE_AnalogVideo, GUID_NULL});
    CallLog::Quiet quiet;
    TunerOutputPin(tuner_.Get())->Connect(tunerInput_.Get());
  }

 private:
  ComPtr<IBaseFilter> tuner_;
  ComPtr<PlainPin> tunerInput_;
};

}  // namespace platform
