#pragma once

#include <dshow.h>

namespace simcard {

// A new capture filter; it finds out which card it is when the device's moniker loads it
// from its property bag (IPersistPropertyBag::Load).
HRESULT CreateCaptureFilter(REFIID iid, void** object);

}  // namespace simcard
