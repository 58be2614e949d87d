/*
 * The part of TracedCall that runs only if the log was listening when the call started. Start
 * looks up a fault, then adds the record; End completes the record before the observer sees it.
 */
#include "platform/calls/call_log.h"

#include <utility>

namespace platform {

void TracedCall::Start(const char* interface, const char* method, std::string args) {
  CallLog& log = CallLog::Instance();
  auto call = std::make_unique<Listened>(
      Listened{CallRecord{interface, method, std::move(args), {}, S_OK, log.depth_}, 0, {}});
  call->fault = log.faults_.Next(call->record);
  call->index = log.recorder_.Start(call->record);
  listened_ = std::move(call);
  // Raised after the record took its depth, so calls made by the body get one more.
  ++log.depth_;
}

void TracedCall::KeepData(const void* bytes, std::size_t size) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  listened_->record.data.assign(first, first + size);
}

void TracedCall::End(HRESULT result) {
  CallLog& log = CallLog::Instance();
  --log.depth_;
  // Ended before the observer hears of it: an observer that throws ends the call only once.
  const std::unique_ptr<Listened> call = std::move(listened_);
  call->record.result = result;
  log.recorder_.Finish(call->index, result, call->record.data);
  if (log.observer_) log.observer_(call->record);
}

}  // namespace platform
