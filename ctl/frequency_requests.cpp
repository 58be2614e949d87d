#include "ctl/frequency_requests.h"

#include "ctl/trace.h"
#include "platform/ks_tuner.h"

namespace ctl {

// Only tvfm's own requests count: a nested call is the platform's, on its behalf.
void FrequencyRequests::Record(const platform::CallRecord& record) {
  if (record.depth == 0 && record.method == "Set" &&
      TunerPropertyId(record) == platform::KSPROPERTY_TUNER_FREQUENCY) {
    last_ = record.result;
  }
}

}  // namespace ctl
