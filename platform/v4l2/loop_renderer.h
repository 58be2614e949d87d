#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/sound/sound_tap.h"
#include "platform/v4l2/last_error.h"
#include "platform/v4l2/sound_card.h"

namespace v4l2 {

// The renderer of a card's audio pin when the card's sound comes in on an ALSA capture
// device: an IBaseFilter with IBasicAudio and one audio input pin that, while it runs, plays
// the capture device on the route's playback device through a software gain. Its volume is
// the gain's, in hundredths of a decibel (0 at first). Releasing it stops the sound. A device
// that does not open is noted in lastError. tap, if given, gets the sound as captured.
platform::ComPtr<platform::IBaseFilter> MakeLoopRenderer(
    SoundRoute route, std::shared_ptr<LastError> lastError,
    std::shared_ptr<sound::SoundTap> tap = nullptr);

}  // namespace v4l2
