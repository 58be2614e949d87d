#pragma once

#include <functional>
#include <string>

#include "platform/v4l2/nodes.h"

// The sound of a card: the ALSA capture device of the same card, and where its loop plays.
namespace v4l2 {

// The first capture PCM ("hw:N,D") of the sound card whose sysfs device is the card's nodes'
// parent (or, for USB, another interface of the same USB device); empty when it has none.
std::string FindSoundCapture(const Roots& roots, const CardInfo& card);

struct SoundRoute {
  std::string capture;   // empty: nothing to loop, the volume is the radio node's
  std::string playback;  // where the loop plays
};

// TVFM_ALSA_CAPTURE, when set, names the capture device for every card (empty: no loop), else
// cardCapture gives the card's own, asked only then; TVFM_ALSA_PLAYBACK the playback device,
// else "default".
SoundRoute ChooseRoute(const std::function<std::string()>& cardCapture);

}  // namespace v4l2
