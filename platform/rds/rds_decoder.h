#pragma once

#include <linux/videodev2.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graph/dshow.h"
#include "platform/rds/service_name_segments.h"

struct v4l2_rds;

namespace rds {

// A station's RDS as libv4l2rds decodes it from the blocks that the radio node reads: each
// part only once the decoder holds it complete (the programme service name once each of its
// segments came twice alike), never from a block that the driver flagged as wrong, its texts
// turned from the RDS character set into UTF-8. Each part keeps the time, since the latest
// Restart, at which it became complete as it stands. Times are a monotonic clock's
// milliseconds.
//
// A name is never another station's. The blocks that the driver held when the frequency was
// requested (those of the first read after it, up to HeldEnd) may be the station's before; they
// are decoded at once, but nothing of them is given until a block that came after them (or a
// whole group, where they held no complete group) carries the same programme identification
// (PI), which RDS gives each programme for its own. Wherever the PI changes, from one group to
// the next or in a block after the held ones, what was decoded before is another station's and
// is forgotten. So a driver's backlog names a station within a few blocks of the request, and
// a backlog that another station left never names the new one.
//
// libv4l2rds keeps a name only once every character came twice with no other between, so the
// first name on a station takes two rounds of its segments; that outvotes a block that passed
// its check wrongly. Where the blocks come from a synchroniser that gives a block unflagged only
// when it matched its checkword and offset exactly (Unflagged::Exact), each segment is also
// taken as soon as a group 0 came with all four blocks so, and a name is complete within one
// round: a block that noise ruined passes such a check as 1 word in 1024 does, where a
// correction of up to two bits would take 52 in 1024 (those blocks still count only through
// the library). A driver's unflagged block may have been corrected without a word
// (Unflagged::AsDriven): there only the library names a station.
class RdsDecoder {
 public:
  enum class Unflagged { AsDriven, Exact };

  // Null when libv4l2rds cannot be loaded (rds_on_demand.cpp), which has said why.
  static std::unique_ptr<RdsDecoder> Create(Unflagged unflagged = Unflagged::AsDriven);
  ~RdsDecoder();
  RdsDecoder(const RdsDecoder&) = delete;
  RdsDecoder& operator=(const RdsDecoder&) = delete;

  // A new station: forgets what was decoded; now is when its frequency was requested. The
  // blocks added from now on are held until HeldEnd.
  void Restart(std::chrono::milliseconds now);
  // One block as read(2) gives it, received at now.
  void Add(const v4l2_rds_data& block, std::chrono::milliseconds now);
  // The blocks that the driver held are all added: those after came after the request. Only
  // the first call after a Restart counts.
  void HeldEnd();
  const platform::RdsReport& Report() const { return report_; }

 private:
  RdsDecoder(v4l2_rds* handle, Unflagged unflagged) : handle_(handle), unflagged_(unflagged) {}

  void Feed(const v4l2_rds_data& block);
  // Whether the latest four blocks are a group 0, A to D, that came exactly as sent.
  bool ExactNameGroup() const;
  const v4l2_rds_data& Recent(std::size_t index) const;  // 0 the oldest of the latest four
  void Forget();
  // The held blocks are the station's: what they gave is given.
  void Confirm(std::chrono::milliseconds after);
  // Sets report's parts to what the library holds complete.
  void Publish(platform::RdsReport& report, std::chrono::milliseconds after) const;

  struct Handle {
    void operator()(v4l2_rds* handle) const;
  };
  std::unique_ptr<v4l2_rds, Handle> handle_;
  Unflagged unflagged_;
  platform::RdsReport report_;
  platform::RdsReport heldReport_;  // what the held blocks gave, once all were in
  std::chrono::milliseconds start_{0};
  bool held_ = true;
  bool confirmed_ = false;  // a whole group after the held blocks bore their PI
  std::uint32_t blocksAfterHeld_ = 0;
  std::uint32_t groups_ = 0;               // the library's count of whole groups
  std::optional<std::uint16_t> pi_;        // the PI of the groups decoded since the latest Forget
  std::array<v4l2_rds_data, 4> recent_{};  // the latest blocks, a group's worth
  std::size_t recentCount_ = 0;
  ServiceNameSegments exactName_;  // from the groups that came exactly (Unflagged::Exact)
};

// Whether libv4l2rds is loaded, loading it the first time.
bool RdsLibraryLoaded();

}  // namespace rds
