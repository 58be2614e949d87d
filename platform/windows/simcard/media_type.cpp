#include "platform/windows/simcard/media_type.h"

#include <cstring>

namespace simcard {

namespace {

// A subtype that no decoder or renderer takes: the video pin is there to be found, not shown.
constexpr GUID kCardVideoFormat{
    0x4D465654, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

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

MediaType MediaType::Video() {
  VIDEOINFOHEADER info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 320;
  info.bmiHeader.biHeight = 240;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = kCardVideoFormat.Data1;
  info.bmiHeader.biSizeImage = 320 * 240 * 2;
  info.AvgTimePerFrame = 400000;  // 25 frames a second, in 100 ns units
  return {MEDIATYPE_Video, kCardVideoFormat, FORMAT_VideoInfo, Bytes(info)};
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
