#pragma once

#include <memory>
#include <string>

#include "platform/com/unknown.h"
#include "platform/devices/device_failures.h"
#include "platform/devices/ks_tuner.h"
#include "platform/sdr/receiver.h"
#include "platform/sdr/settings.h"

namespace sdr {

// A stick as SoapySDR lists it.
struct StickInfo {
  std::string args;   // "driver=rtlsdr,serial=00000001": what opens it, and its node in a list
  std::string label;  // the friendly name
};

// One bound stick, shared by its capture filter, pins and tuner: the receiver is opened with
// the capture filter and closed with it.
struct Stick {
  StickInfo info;
  Settings settings;
  std::shared_ptr<platform::DeviceFailures> failures;
  std::unique_ptr<Receiver> receiver;
  std::uint32_t mode = platform::KSPROPERTY_TUNER_MODE_TV;
  platform::LONG volume = 0;
  bool rendered = false;  // the graph plays its sound through the stick's renderer
};

}  // namespace sdr
