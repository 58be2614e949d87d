/*
 * Brings the system's DirectShow interfaces into the platform namespace, so that code written
 * against those names uses the real COM types. InterfaceId takes an interface's identifier from
 * its type in general, and from a named constant for the two specialized here.
 */
#pragma once

#include <dshow.h>

#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/graph/tvfm_interfaces.h"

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
