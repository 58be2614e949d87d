/*
 * Turns records of platform calls into text and prints each caller above the calls it made.
 * ScopedTrace registers an observer with the one CallLog, which hands records to
 * TraceWriter::Record; that formats them with TraceLine and keeps them in pending_ until a record
 * of depth 0 arrives.
 */
#include "ctl/trace.h"

#include <cstdint>
#include <cstring>

#include "ctl/text_escape.h"
#include "platform/ks_tuner.h"

using namespace platform;

namespace ctl {

namespace {

// memcpy reads the four bytes at any alignment; the caller must have checked that they lie within
// data.
std::uint32_t Word(const std::vector<std::uint8_t>& data, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, data.data() + offset, sizeof value);
  return value;
}

const char* PropertyName(std::uint32_t id) {
  switch (id) {
    case KSPROPERTY_TUNER_MODE:
      return "MODE";
    case KSPROPERTY_TUNER_FREQUENCY:
      return "FREQUENCY";
    case KSPROPERTY_TUNER_STATUS:
      return "STATUS";
    default:
      return "?";
  }
}

// The property id and, for a frequency request, the hertz, read from the request's own bytes,
// whatever text the backend put in the arguments.
std::string PropertyDetails(const CallRecord& record) {
  const auto& data = record.data;
  if (record.interface != "IKsPropertySet" || data.size() < sizeof(KSPROPERTY)) return {};
  const std::uint32_t id = Word(data, offsetof(KSPROPERTY, Id));
  std::string details = " [property " + std::to_string(id) + " " + PropertyName(id);
  // The exact size is checked before a field is read; at another size the line still shows the id
  // and name, without a value.
  if (id == KSPROPERTY_TUNER_FREQUENCY && data.size() == sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) {
    details += ", " +
               std::to_string(Word(data, offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency))) +
               " Hz";
  } else if (id == KSPROPERTY_TUNER_MODE && data.size() == sizeof(KSPROPERTY_TUNER_MODE_S)) {
    const std::uint32_t mode = Word(data, offsetof(KSPROPERTY_TUNER_MODE_S, Mode));
    details +=
        mode == KSPROPERTY_TUNER_MODE_FM_RADIO ? ", FM radio" : ", mode " + std::to_string(mode);
  } else if (id == KSPROPERTY_TUNER_STATUS && data.size() == sizeof(KSPROPERTY_TUNER_STATUS_S)) {
    std::int32_t strength = 0;
    std::memcpy(&strength, data.data() + offsetof(KSPROPERTY_TUNER_STATUS_S, SignalStrength),
                sizeof strength);
    details += ", signal " + std::to_string(strength);
  }
  return details + "]";
}

}  // namespace

std::string TraceLine(const CallRecord& record) {
  return OneLine(record.Text() + PropertyDetails(record));
}

void TraceWriter::Record(const CallRecord& record) {
  const auto depth = static_cast<std::size_t>(record.depth < 0 ? 0 : record.depth);
  if (pending_.size() < depth + 2) pending_.resize(depth + 2);
  std::vector<std::string> block{std::string(2 * depth, ' ') + TraceLine(record)};
  // Calls nested in this one were recorded earlier and wait one level deeper. If A at depth 0
  // calls B and C, those two fill pending_[1], then A's record makes the block A, B, C. Clearing
  // the slot keeps the next call at this depth from taking them too.
  auto& nested = pending_[depth + 1];
  block.insert(block.end(), nested.begin(), nested.end());
  nested.clear();
  if (depth > 0) {
    pending_[depth].insert(pending_[depth].end(), block.begin(), block.end());
    return;
  }
  for (const std::string& line : block) out_ << line << '\n';
  out_.flush();
}

ScopedTrace::ScopedTrace(std::ostream& out) : writer_(out) {
  // The observer holds this object's address, so the object must stay in place, and the destructor
  // removes the observer before writer_ goes.
  CallLog::Instance().SetObserver([this](const CallRecord& record) { writer_.Record(record); });
}

ScopedTrace::~ScopedTrace() {
  CallLog::Instance().SetObserver(nullptr);
}

}  // namespace ctl
