/*
 * Gives each traced platform call a begin and an end on one shared log. TracedCall's constructor
 * calls Begin, which numbers the call, looks for a fault and pushes the record; Finish or the
 * destructor calls End, which fills in the result and tells the observer. The depth counter and
 * the removal of unrecorded calls both rely on calls ending in the reverse order of their
 * beginning.
 */
#include "platform/call_log.h"

#include <cstdio>
#include <utility>

namespace platform {

std::string ResultName(HRESULT hr) {
  static const std::pair<HRESULT, const char*> kKnown[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_POINTER, "E_POINTER"},
      {E_FAIL, "E_FAIL"},
      {E_UNEXPECTED, "E_UNEXPECTED"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_ACCESSDENIED, "E_ACCESSDENIED"},
      {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED"},
      {STG_E_ACCESSDENIED, "STG_E_ACCESSDENIED"},
      {E_INSUFFICIENT_BUFFER, "E_INSUFFICIENT_BUFFER"},
      {E_PROP_ID_UNSUPPORTED, "E_PROP_ID_UNSUPPORTED"},
      {E_PROP_SET_UNSUPPORTED, "E_PROP_SET_UNSUPPORTED"},
      {VFW_E_NOT_FOUND, "VFW_E_NOT_FOUND"},
      {VFW_E_ALREADY_CONNECTED, "VFW_E_ALREADY_CONNECTED"},
      {VFW_E_NOT_IN_GRAPH, "VFW_E_NOT_IN_GRAPH"},
      {VFW_E_DUPLICATE_NAME, "VFW_E_DUPLICATE_NAME"},
      {VFW_E_CANNOT_RENDER, "VFW_E_CANNOT_RENDER"},
      {VFW_E_NO_AUDIO_HARDWARE, "VFW_E_NO_AUDIO_HARDWARE"},
  };
  for (const auto& [code, name] : kKnown) {
    if (code == hr) return name;
  }
  char text[16];
  // The cast prints a negative code as its bit pattern: -2147024894 gives "0x80070002", ten
  // characters that fit the buffer with their terminator.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string CallRecord::Text() const {
  return interface + "." + method + "(" + args + ") -> " + ResultName(result);
}

CallLog& CallLog::Instance() {
  static CallLog log;
  return log;
}

void CallLog::FailCall(std::string interface, std::string method, HRESULT hr, int occurrence,
                       std::string args) {
  faults_.push_back(
      Fault{std::move(interface), std::move(method), std::move(args), hr, occurrence, 0, {}});
}

void CallLog::FailCallNumber(std::size_t index, HRESULT hr) {
  // The empty names are not compared: a set index makes Begin match by call number alone.
  faults_.push_back(Fault{{}, {}, {}, hr, 0, 0, index});
}

void CallLog::ClearFaults() {
  faults_.clear();
}

std::size_t CallLog::Begin(CallRecord record, std::optional<HRESULT>* fault) {
  // A quiet call takes no number and leaves the depth alone; the returned marker makes End skip it
  // too.
  if (quiet_ > 0) return kNotRecorded;
  // Counted apart from records_, because with recording off ended calls are removed while their
  // numbers stay used.
  const std::size_t number = calls_++;
  record.depth = depth_;
  for (Fault& f : faults_) {
    if (f.index) {
      if (*f.index == number && !*fault) *fault = f.result;
      continue;
    }
    if (f.interface != record.interface || f.method != record.method) continue;
    if (!f.args.empty() && f.args != record.args) continue;
    // Counts matching calls, even one that an earlier fault has already answered. With occurrence
    // 2 the first match passes, the second fails and the third passes again.
    ++f.seen;
    if ((f.occurrence == 0 || f.occurrence == f.seen) && !*fault) *fault = f.result;
  }
  // Without recording, a call stays in the log only while it is under way; calls nest, so
  // the one that ends is always the last.
  records_.push_back(std::move(record));
  ++depth_;
  return records_.size() - 1;
}

void CallLog::End(std::size_t index, HRESULT result, std::vector<std::uint8_t> data) {
  if (index == kNotRecorded) return;
  // Lowered before the size check, since Begin raised it even if the record has been cleared
  // since.
  --depth_;
  if (index >= records_.size()) return;  // the log was cleared while the call ran
  CallRecord& record = records_[index];
  record.result = result;
  record.data = std::move(data);
  // The observer gets a reference into records_, so it has to run before the record is removed
  // below.
  if (observer_) observer_(record);
  if (!recording_ && index + 1 == records_.size()) records_.pop_back();
}

TracedCall::TracedCall(const char* interface, const char* method, std::string args) {
  index_ = CallLog::Instance().Begin(CallRecord{interface, method, std::move(args), {}, S_OK, 0},
                                     &fault_);
}

TracedCall::~TracedCall() {
  // Reached when the method is left without Finish, for example by an exception; the depth still
  // has to come down.
  if (!finished_) Finish(E_UNEXPECTED);
}

void TracedCall::SetData(const void* bytes, std::size_t size) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  data_.assign(first, first + size);
}

HRESULT TracedCall::Finish(HRESULT result) {
  if (!finished_) {
    finished_ = true;
    CallLog::Instance().End(index_, result, std::move(data_));
  }
  return result;
}

}  // namespace platform
