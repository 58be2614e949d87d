#pragma once

#include <string>

#include "platform/calls/hresult.h"
#include "platform/devices/device_failures.h"

namespace v4l2 {

// A card's failures, each the node and the system's words for the error.
class LastError : public platform::DeviceFailures {
 public:
  using DeviceFailures::Note;
  // Notes that a call on the node at path failed with error; gives the call's result code.
  platform::HRESULT Note(const std::string& path, int error);
};

}  // namespace v4l2
