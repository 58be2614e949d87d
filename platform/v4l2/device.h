#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/dshow.h"
#include "platform/ks_tuner.h"
#include "platform/v4l2/io.h"
#include "platform/v4l2/nodes.h"
#include "platform/v4l2/units.h"

namespace v4l2 {

// One bound card: its nodes, the descriptors the capture filter and the tuner hold, and the
// tuner's state. Shared by the capture filter, its pins and the tuner filter.
struct Device {
  Device(Io& io, CardInfo card) : io(&io), card(std::move(card)) {}

  Io* io;
  CardInfo card;
  Fd capture;  // the node BindToObject opened: the video node, or a radio-only device's receiver
  Fd radio;    // open in FM mode only

  // The receiver as FM mode found it.
  FrequencyUnit unit{1'000'000};
  std::uint32_t lowUnits = 0;
  std::uint32_t highUnits = 0;
  // A real tuner's PLL may need time to lock before its signal reading means anything.
  std::chrono::milliseconds settle{0};

  std::uint32_t mode = platform::KSPROPERTY_TUNER_MODE_TV;
  std::uint32_t frequencyHz = 0;
  bool tuned = false;  // the last frequency request reached the receiver

  platform::LONG volume = 0;  // hundredths of a decibel
  platform::LONG inputIndex = -1;
  platform::LONG inputType = -1;
  platform::LONG countryCode = 0;
};

// The wait after each frequency request: TVFM_V4L2_SETTLE_MS (0 to 500), else none.
std::chrono::milliseconds SettleTimeFromEnvironment();

}  // namespace v4l2
