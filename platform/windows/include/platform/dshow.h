#pragma once

#include <dshow.h>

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

}  // namespace platform
