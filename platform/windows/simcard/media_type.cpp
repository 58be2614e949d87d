#include "platform/windows/simcard/media_type.h"

#include <cstring>

namespace simcard {

namespace {

template <typename Block>
std::vector<BYTE> Bytes(const Block& block) {
  std::vector<BYTE> bytes(sizeof block);
  std::memcpy(bytes.data(), &block, sizeof block);
  return bytes;
}

}  // namespace

HRESULT MediaType::CopyTo(AM_MEDIA_TYPE* type) const {
  std::memset(type, 0, sizeof *type);
  type->majortype = major;
  type->subtype = subtype;
  type->formattype = formatType;
  type->bFixedSizeSamples = TRUE;
  type->lSampleSize = 1;
  if (!format.empty()) {
    type->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(format.size()));
    if (!type->pbFormat) return E_OUTOFMEMORY;
    std::memcpy(type->pbFormat, format.data(), format.size());
    type->cbFormat = static_cast<ULONG>(format.size());
  }
  return S_OK;
}

AM_MEDIA_TYPE* MediaType::NewCopy() const {
  auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (type && FAILED(CopyTo(type))) {
    CoTaskMemFree(type);
    return nullptr;
  }
  return type;
}

void FreeMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return;
  CoTaskMemFree(type->pbFormat);
  if (type->pUnk) type->pUnk->Release();
  CoTaskMemFree(type);
}

// Uncompressed frames, which the system's video renderer takes as they are: the capture pin
// gets rendered once, as a real card's does, so that rendering it again finds it connected
// and adds nothing. A format that nothing takes left a renderer behind at each try, each with
// a window of its own that the graph's IVideoWindow does not hide. The pin sends no frames.
MediaType MediaType::Video() {
  VIDEOINFOHEADER info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 320;
  info.bmiHeader.biHeight = 240;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = kVideoFrameBytes;
  info.AvgTimePerFrame = 400000;  // 25 frames a second, in 100 ns units
  return {MEDIATYPE_Video, MEDIASUBTYPE_RGB32, FORMAT_VideoInfo, Bytes(info)};
}

MediaType MediaType::Audio() {
  WAVEFORMATEX wave{};
  wave.wFormatTag = WAVE_FORMAT_PCM;
  wave.nChannels = 2;
  wave.nSamplesPerSec = 48000;
  wave.wBitsPerSample = 16;
  wave.nBlockAlign = 4;
  wave.nAvgBytesPerSec = 48000 * 4;
  return {MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, Bytes(wave)};
}

MediaType MediaType::Analog() {
  return {MEDIATYPE_AnalogVideo, GUID_NULL, GUID_NULL, {}};
}

}  // namespace simcard
