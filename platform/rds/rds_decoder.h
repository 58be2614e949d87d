#pragma once

#include <linux/videodev2.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graph/dshow.h"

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
class RdsDecoder {
 public:
  // Null when libv4l2rds cannot be loaded (rds_on_demand.cpp), which has said why.
  static std::unique_ptr<RdsDecoder> Create();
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
  explicit RdsDecoder(v4l2_rds* handle) : handle_(handle) {}

  void Feed(const v4l2_rds_data& block);
  void Forget();
  // The held blocks are the station's: what they gave is given.
  void Confirm(std::chrono::milliseconds after);
  // Sets report's parts to what the library holds complete.
  void Publish(platform::RdsReport& report, std::chrono::milliseconds after) const;

  struct Handle {
    void operator()(v4l2_rds* handle) const;
  };
  std::unique_ptr<v4l2_rds, Handle> handle_;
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
};

// Whether libv4l2rds is loaded, loading it the first time.
bool RdsLibraryLoaded();

}  // namespace rds
