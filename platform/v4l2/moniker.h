#pragma once

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/v4l2/io.h"
#include "platform/v4l2/nodes.h"

namespace v4l2 {

// A card's moniker: its property bag holds the card name, and it binds to the capture filter.
platform::ComPtr<platform::IMoniker> MakeMoniker(Io& io, CardInfo card);

}  // namespace v4l2
