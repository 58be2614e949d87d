/*
 * The video pin answers with one constant format, while the audio pin reads and writes the volume
 * held in the shared card, so a change made through the pin shows wherever that card is read.
 */
#include "platform/sim/capture_pins.h"

#include "platform/graph/volume.h"

using namespace platform;

namespace sim {

namespace {

// Puts the first character in the lowest byte: 'Y', 'U', 'Y', '2' gives 0x32595559.
constexpr DWORD FourCc(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<unsigned char>(a)) |
         static_cast<DWORD>(static_cast<unsigned char>(b)) << 8 |
         static_cast<DWORD>(static_cast<unsigned char>(c)) << 16 |
         static_cast<DWORD>(static_cast<unsigned char>(d)) << 24;
}

}  // namespace

HRESULT VideoCapturePin::GetFormat(VIDEO_STREAM_FORMAT* format) {
  return Traced("IAMStreamConfig", "GetFormat", "", [&] {
    if (!format) return E_POINTER;
    *format = {720, 576, FourCc('Y', 'U', 'Y', '2')};
    return S_OK;
  });
}

HRESULT AudioOutputPin::GetVolume(LONG* volume) {
  if (!volume) return E_POINTER;
  if (const HRESULT hr = card_->CheckPresent(); Failed(hr)) return hr;
  *volume = card_->volume;
  return S_OK;
}

HRESULT AudioOutputPin::SetVolume(LONG volume) {
  // The range comes first: a bad value on a card that is gone gives E_INVALIDARG and notes no
  // failure.
  if (!IsDeviceVolume(volume)) return E_INVALIDARG;
  if (const HRESULT hr = card_->CheckPresent(); Failed(hr)) return hr;
  card_->volume = volume;
  return S_OK;
}

}  // namespace sim
