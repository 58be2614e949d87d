#pragma once

#include <dshow.h>

#include <string>
#include <vector>

#include "platform/unknown.h"
#include "platform/variant.h"

namespace platform {

using ::IAMStreamConfig;
using ::IAMTVTuner;
using ::IBaseFilter;
using ::IBasicAudio;
using ::ICaptureGraphBuilder2;
using ::ICreateDevEnum;
using ::IEnumMoniker;
using ::IGraphBuilder;
using ::IKsPropertySet;
using ::IMediaControl;
using ::IMoniker;
using ::IPin;
using ::IPropertyBag;
using ::IVideoWindow;

// tvfm's own interfaces, which the system's devices do not have: the declarations are there for
// the code that asks. A device that can say why its last request failed:
inline constexpr IID IID_IDeviceError{
    0x0980FA5B, 0xEF11, 0x49CB, {0x8A, 0x54, 0xED, 0x35, 0xAF, 0x76, 0xD0, 0x85}};
struct IDeviceError : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TakeLastError(std::string* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFailureCount(ULONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPresent() = 0;
};
template <>
struct InterfaceId<IDeviceError> {
  static inline const IID& value = IID_IDeviceError;
};

// A device whose receiver can go on sounding without the program:
inline constexpr IID IID_IKeepPlaying{
    0x3B6F0E27, 0x91C4, 0x4E0A, {0xA7, 0x5D, 0x2C, 0x88, 0x14, 0x6B, 0xF3, 0x09}};
struct IKeepPlaying : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE KeepPlayingAfterRelease() = 0;
};
template <>
struct InterfaceId<IKeepPlaying> {
  static inline const IID& value = IID_IKeepPlaying;
};

// A device that tells its nodes, bus and whether it has a tuner:
struct DeviceDetails {
  std::vector<std::string> nodes;
  std::string bus;
  bool tuner = false;
};
inline constexpr IID IID_IDeviceDetails{
    0x577C5325, 0xC50A, 0x4AF5, {0xB2, 0x3F, 0x44, 0x02, 0x0A, 0xF3, 0x24, 0x12}};
struct IDeviceDetails : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDetails(DeviceDetails* details) = 0;
};
template <>
struct InterfaceId<IDeviceDetails> {
  static inline const IID& value = IID_IDeviceDetails;
};

// control.h declares no identifier of its own for these two.
template <>
struct InterfaceId<IBasicAudio> {
  static inline const IID& value = IID_IBasicAudio;
};
template <>
struct InterfaceId<IVideoWindow> {
  static inline const IID& value = IID_IVideoWindow;
};

}  // namespace platform
