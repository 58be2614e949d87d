#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/com/unknown.h"

namespace platform {

// What went wrong on one device, in the system's words ("/dev/radio0: Input/output error"),
// and how often. The device's moniker keeps it (IDeviceError), so that it outlives the graph in
// which the failure happened; the device's objects note every failed request to the hardware.
class DeviceFailures {
 public:
  void Note(std::string text) {
    text_ = std::move(text);
    ++count_;
  }
  // The latest text, which it clears, as COM's error information is cleared when it is fetched.
  std::string Take() { return std::exchange(text_, {}); }
  // The failures noted since the device was listed: a caller that compares the count before an
  // operation with the count after it knows whether anything failed in between.
  unsigned long Count() const { return count_; }

  // Asks the hardware whether the device is still there, noting the failure when it is not;
  // set by the device while it is bound. Without it there is nothing to ask.
  std::function<HRESULT()> checkPresent;

 private:
  std::string text_;
  unsigned long count_ = 0;
};

}  // namespace platform
