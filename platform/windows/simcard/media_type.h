#pragma once

#include <dshow.h>

#include <vector>

namespace simcard {

constexpr long kVideoFrameBytes = 320 * 240 * 4;

// What a pin carries: major type, subtype and format block.
struct MediaType {
  GUID major;
  GUID subtype;
  GUID formatType;
  std::vector<BYTE> format;

  // Fills a media type structure, its format block from CoTaskMemAlloc, as the caller frees it.
  HRESULT CopyTo(AM_MEDIA_TYPE* type) const;
  // A copy from CoTaskMemAlloc, as IEnumMediaTypes and IAMStreamConfig hand them out.
  AM_MEDIA_TYPE* NewCopy() const;

  static MediaType Video();   // 320 x 240 frames of 32-bit RGB
  static MediaType Audio();   // 16-bit stereo PCM at 48000 Hz
  static MediaType Analog();  // the tuner's signal to the capture filter
};

void FreeMediaType(AM_MEDIA_TYPE* type);  // the structure's contents and the structure

}  // namespace simcard
