#include "ctl/failure_watch.h"

#include "platform/calls/call_log.h"
#include "platform/com/object.h"

namespace ctl {

void FailureWatch::Follow(const platform::ComPtr<platform::IMoniker>& moniker) {
  deviceError_ = platform::QueryQuietly<platform::IDeviceError>(moniker);
  countBefore_ = Count();
}

void FailureWatch::ForgetEarlier() {
  TakeReason();
  countBefore_ = Count();
}

bool FailureWatch::NotedSince() const {
  return Count() != countBefore_;
}

bool FailureWatch::DeviceAnswers() {
  if (deviceError_) {
    platform::CallLog::Quiet quiet;
    deviceError_->CheckPresent();
  }
  return !NotedSince();
}

// The backend's own words are diagnostics, not calls of the component: they stay out of the
// trace and out of the way of faults.
std::string FailureWatch::TakeReason() {
  std::string text;
  if (deviceError_) {
    platform::CallLog::Quiet quiet;
    deviceError_->TakeLastError(&text);
  }
  return text;
}

platform::ULONG FailureWatch::Count() const {
  platform::ULONG count = 0;
  if (deviceError_) deviceError_->GetFailureCount(&count);
  return count;
}

}  // namespace ctl
