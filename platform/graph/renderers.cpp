/*
 * Maps a major type to a new renderer and its base name; other types give a null filter.
 */
#include "platform/graph/renderers.h"

namespace platform {

Renderer MakeRendererFor(const GUID& majorType) {
  if (majorType == MEDIATYPE_Video) return {MakeVideoRenderer(), u"Video Renderer"};
  if (majorType == MEDIATYPE_Audio) return {MakeAudioRenderer(), u"Audio Renderer"};
  return {};
}

}  // namespace platform
