#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/graph/tvfm_interfaces.h"

namespace ctl {

// What the chosen device's backend notes of its own failures (IDeviceError), where it keeps
// them (not on Windows). The component tests few of the device's answers, so the run asks the
// device itself: each command begins by forgetting what the device noted before it.
class FailureWatch {
 public:
  // Follows the failures of the device behind moniker from here on.
  void Follow(const platform::ComPtr<platform::IMoniker>& moniker);
  // Forgets what the device noted before: a command's checks start from here.
  void ForgetEarlier();
  // Whether the device noted a failure since ForgetEarlier, without a request to it; cheap
  // enough to ask between the steps of a search.
  bool NotedSince() const;
  // Sends the device a request whether it is still there: false when it is gone or has
  // failed since ForgetEarlier.
  bool DeviceAnswers();
  // The backend's reason for its latest failure ("/dev/radio0: Device or resource busy"),
  // which it then forgets; "" when it tells none.
  std::string TakeReason();

 private:
  platform::ULONG Count() const;

  platform::ComPtr<platform::IDeviceError> deviceError_;
  platform::ULONG countBefore_ = 0;
};

}  // namespace ctl
