#pragma once

// The Kernel Streaming tuner property set, as the system's headers declare it (ks.h needs the
// COM declarations before it).
#include <dshow.h>
#include <ks.h>
#include <ksmedia.h>

namespace platform {

using ::KSPROPERTY_TUNER_MODE_FM_RADIO;
using ::KSPROPERTY_TUNER_MODE_TV;
}  // namespace platform
