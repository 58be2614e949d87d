/*
 * Turns identifiers into text, such as the interface names in the call log. NameOf looks the value
 * up in one fixed table of known constants and hands whatever it does not find to ToString, which
 * formats the fields, so a caller gets printable text for an unknown identifier too.
 */
#include "platform/com/guid.h"

#include <cstdio>
#include <utility>

#include "platform/com/guids.h"

namespace platform {

std::string ToString(const GUID& g) {
  // Exactly enough: 32 hexadecimal digits, 4 hyphens and the terminating null make 37. The widths
  // pad with zeros, so a Data1 of 0x1F prints as 0000001F.
  char text[37];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1,
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

std::string NameOf(const GUID& guid) {
  static const std::pair<GUID, const char*> kKnown[] = {
      {GUID_NULL, "GUID_NULL"},
      {IID_IUnknown, "IID_IUnknown"},
      {IID_IMoniker, "IID_IMoniker"},
      {IID_IEnumMoniker, "IID_IEnumMoniker"},
      {IID_IPropertyBag, "IID_IPropertyBag"},
      {CLSID_SystemDeviceEnum, "CLSID_SystemDeviceEnum"},
      {IID_ICreateDevEnum, "IID_ICreateDevEnum"},
      {CLSID_VideoInputDeviceCategory, "CLSID_VideoInputDeviceCategory"},
      {CLSID_FilterGraph, "CLSID_FilterGraph"},
      {CLSID_CaptureGraphBuilder2, "CLSID_CaptureGraphBuilder2"},
      {CLSID_VideoRenderer, "CLSID_VideoRenderer"},
      {CLSID_DSoundRender, "CLSID_DSoundRender"},
      {IID_IBaseFilter, "IID_IBaseFilter"},
      {IID_IPin, "IID_IPin"},
      {IID_IGraphBuilder, "IID_IGraphBuilder"},
      {IID_ICaptureGraphBuilder2, "IID_ICaptureGraphBuilder2"},
      {IID_IMediaControl, "IID_IMediaControl"},
      {IID_IBasicAudio, "IID_IBasicAudio"},
      {IID_IVideoWindow, "IID_IVideoWindow"},
      {IID_IAMStreamConfig, "IID_IAMStreamConfig"},
      {IID_IAMTVTuner, "IID_IAMTVTuner"},
      {IID_IKsPropertySet, "IID_IKsPropertySet"},
      {PIN_CATEGORY_CAPTURE, "PIN_CATEGORY_CAPTURE"},
      {LOOK_UPSTREAM_ONLY, "LOOK_UPSTREAM_ONLY"},
      {MEDIATYPE_Video, "MEDIATYPE_Video"},
      {MEDIATYPE_Audio, "MEDIATYPE_Audio"},
      {PROPSETID_TUNER, "PROPSETID_TUNER"},
  };
  // Compares by value, in table order. An identifier outside the table, such as IID_ICardSound,
  // falls through and comes out as digits.
  for (const auto& [known, name] : kKnown) {
    if (known == guid) return name;
  }
  return ToString(guid);
}

}  // namespace platform
