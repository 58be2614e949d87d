/*
 * Turns recorded platform calls into trace lines and puts them back in calling order. Each ended
 * call goes through Record, which formats it with TraceLine and then either parks it for its
 * caller or, at depth 0, writes the whole block. ScopedObserver sets the CallLog's observer on
 * construction and clears it on destruction.
 */
#include "ctl/output/trace.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/devices/ks_request_fields.h"
#include "platform/text/text_escape.h"

using namespace platform;

namespace ctl {

namespace {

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

// The property and what the request's bytes carry. The frequency request leaves its property
// header zero, so the hertz are read from the request by its layout alone.
std::string PropertyDetails(const CallRecord& record) {
  const auto id = TunerPropertyId(record);
  if (!id) return {};
  const auto& data = record.data;
  std::string details = " [property " + std::to_string(*id) + " " + PropertyName(*id);
  // The size must match before the bytes are read by this structure's layout; a record with other
  // bytes, or none, shows the property alone.
  if (*id == KSPROPERTY_TUNER_FREQUENCY && data.size() == sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) {
    details += ", " + std::to_string(FrequencyRequestHz(data.data())) + " Hz";
  } else if (*id == KSPROPERTY_TUNER_MODE && data.size() == sizeof(KSPROPERTY_TUNER_MODE_S)) {
    const std::uint32_t mode = RequestField(data.data(), offsetof(KSPROPERTY_TUNER_MODE_S, Mode));
    details +=
        mode == KSPROPERTY_TUNER_MODE_FM_RADIO ? ", FM radio" : ", mode " + std::to_string(mode);
  } else if (*id == KSPROPERTY_TUNER_STATUS && data.size() == sizeof(KSPROPERTY_TUNER_STATUS_S)) {
    const auto strength = static_cast<std::int32_t>(
        RequestField(data.data(), offsetof(KSPROPERTY_TUNER_STATUS_S, SignalStrength)));
    details += ", signal " + std::to_string(strength);
  }
  return details + "]";
}

}  // namespace

// The property id, as the call's arguments give it: "PROPSETID_TUNER, 4, 32, 56".
std::optional<std::uint32_t> TunerPropertyId(const CallRecord& record) {
  if (record.interface != "IKsPropertySet") return std::nullopt;
  const std::string& args = record.args;
  const std::size_t first = args.find(", ");
  if (first == std::string::npos) return std::nullopt;
  const char* begin = args.data() + first + 2;
  const char* end = args.data() + args.size();
  std::uint32_t id = 0;
  const auto [stop, error] = std::from_chars(begin, end, id);
  // The number must end at a comma or at the end of the arguments: "4, 32" gives 4, while "4x"
  // gives nullopt.
  if (error != std::errc() || (stop != end && *stop != ',')) return std::nullopt;
  return id;
}

std::string TraceLine(const CallRecord& record) {
  return OneLine(record.Text() + PropertyDetails(record));
}

void TraceWriter::Record(const CallRecord& record) {
  const auto depth = static_cast<std::size_t>(record.depth < 0 ? 0 : record.depth);
  // Slot depth + 1 is used below, hence depth + 2 slots. The resize comes before nested is bound,
  // since it could invalidate that reference.
  if (pending_.size() < depth + 2) pending_.resize(depth + 2);
  std::vector<std::string> block{std::string(2 * depth, ' ') + TraceLine(record)};
  auto& nested = pending_[depth + 1];
  // Nested calls ended earlier and wait one level deeper: a call at depth 0 takes the lines in
  // pending_[1] after its own. Clearing the slot keeps them from showing again under the next
  // call.
  block.insert(block.end(), nested.begin(), nested.end());
  nested.clear();
  if (depth > 0) {
    pending_[depth].insert(pending_[depth].end(), block.begin(), block.end());
    return;
  }
  for (const std::string& line : block) out_ << line << '\n';
  out_.Flush();
}

ScopedObserver::ScopedObserver(std::function<void(const CallRecord&)> observer) {
  CallLog::Instance().SetObserver(std::move(observer));
}

ScopedObserver::~ScopedObserver() {
  // Leaves no observer set rather than bringing back an earlier one, so two of these should not
  // overlap.
  CallLog::Instance().SetObserver(nullptr);
}

}  // namespace ctl
