#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"

// The filters at the end of a stream, which the graph adds when it renders a pin. They make
// no window and play no sound: the video renderer keeps its window settings, the audio
// renderer hands its volume to the device it is connected to.
namespace platform {

// An IBaseFilter with IVideoWindow and one input pin for video.
ComPtr<IBaseFilter> MakeVideoRenderer();
// An IBaseFilter with IBasicAudio and one input pin for audio.
ComPtr<IBaseFilter> MakeAudioRenderer();

struct Renderer {
  ComPtr<IBaseFilter> filter;  // null: nothing renders that type
  std::u16string name;         // the name the graph gives it
};
Renderer MakeRendererFor(const GUID& majorType);

}  // namespace platform
