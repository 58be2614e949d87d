#pragma once

#include "platform/com/unknown.h"

// The classes that the platform itself provides, registered before any other.
namespace platform {

HRESULT CreateSystemDeviceEnum(REFIID iid, void** object);
HRESULT CreateFilterGraph(REFIID iid, void** object);
HRESULT CreateCaptureGraphBuilder(REFIID iid, void** object);

}  // namespace platform
