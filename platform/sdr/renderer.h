#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/sdr/stick.h"

namespace sdr {

// The renderer of a stick's audio pin: an IBaseFilter with IBasicAudio and one audio input
// pin that, while it runs, plays the demodulated sound on TVFM_ALSA_PLAYBACK (else "default")
// through a software gain, the volume in hundredths of a decibel. A playback device that does
// not open is the stick's failure.
platform::ComPtr<platform::IBaseFilter> MakeSoundRenderer(std::shared_ptr<Stick> stick);

}  // namespace sdr
