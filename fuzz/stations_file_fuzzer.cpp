#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ctl/stations/station_list.h"

// Any bytes as a stations file that someone edited. Reading must either name a line or give
// a list that writes back the same text (an end of line added to a last line without one),
// reads again to the same stations, and keeps a name made of the same bytes exactly.
namespace {

[[noreturn]] void Fail() {
  __builtin_trap();
}

bool SameStations(const ctl::StationList& a, const ctl::StationList& b) {
  const auto left = a.Stations();
  const auto right = b.Stations();
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (left[i].name != right[i].name || left[i].frequency != right[i].frequency) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ctl::StationList::Parsed parsed = ctl::StationList::Parse(text);
  if (parsed.unreadable) {
    if (parsed.unreadable->line == 0 || parsed.unreadable->reason.empty()) Fail();
    return 0;
  }
  const std::string written = parsed.list.Text();
  if (written != text && written != std::string(text) + "\n") Fail();
  const auto again = ctl::StationList::Parse(written);
  if (again.unreadable || !SameStations(parsed.list, again.list)) Fail();
  // Each station is found under its name, and once one is forgotten the others still are.
  const auto stations = parsed.list.Stations();
  for (int forgotten = 0; forgotten < 2; ++forgotten) {
    ctl::StationList list = parsed.list;
    if (forgotten && !stations.empty() && !list.Forget(stations.front().name)) Fail();
    for (std::size_t i = forgotten && !stations.empty() ? 1 : 0; i < stations.size(); ++i) {
      const ctl::SavedStation* found = list.Find(stations[i].name);
      if (!found || found->frequency != stations[i].frequency) Fail();
    }
    if (forgotten && !stations.empty() && list.Find(stations.front().name)) Fail();
  }
  if (text.empty()) return 0;
  // The input itself as a name, saved and read back.
  const std::string name(text);
  parsed.list.Save(name, 104.0L);
  const auto saved = ctl::StationList::Parse(parsed.list.Text());
  if (saved.unreadable) Fail();
  const ctl::SavedStation* station = saved.list.Find(name);
  if (!station || station->frequency != "104.00") Fail();
  return 0;
}
