#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/calls/call_record.h"

namespace platform {

// The calls in the order they were made, kept while recording is on (tests turn it on; the
// program leaves it off, so that a long session does not grow a log).
class CallRecorder {
 public:
  static constexpr std::size_t kNotKept = static_cast<std::size_t>(-1);

  void SetOn(bool on) { on_ = on; }
  bool on() const { return on_; }
  const std::vector<CallRecord>& Records() const { return records_; }
  void Clear() { records_.clear(); }

  // Keeps a call as it starts, so that the calls it makes come after it; its index, or
  // kNotKept while recording is off.
  std::size_t Start(const CallRecord& call) {
    if (!on_) return kNotKept;
    records_.push_back(call);
    return records_.size() - 1;
  }
  void Finish(std::size_t index, HRESULT result, const std::vector<std::uint8_t>& data) {
    if (index >= records_.size()) return;  // not kept, or the log was cleared while it ran
    records_[index].result = result;
    records_[index].data = data;
  }

 private:
  std::vector<CallRecord> records_;
  bool on_ = false;
};

}  // namespace platform
