#pragma once

#include <optional>

#include "platform/call_log.h"

namespace ctl {

// The frequency requests that the component sends, as the call log reports them. The
// component's frequency request reports nothing, as the window needs nothing; tvfm-ctl must
// not claim a frequency that the tuner refused.
class FrequencyRequests {
 public:
  void Record(const platform::CallRecord& record);

  // The result of the latest request this run, nullopt before the first.
  std::optional<platform::HRESULT> LastResult() const { return last_; }

 private:
  std::optional<platform::HRESULT> last_;
};

}  // namespace ctl
