#pragma once

#include <linux/videodev2.h>

#include <chrono>
#include <memory>

#include "platform/graph/dshow.h"

struct v4l2_rds;

namespace v4l2 {

// A station's RDS as libv4l2rds decodes it from the blocks that the radio node reads: each
// part only once the decoder holds it complete (the programme service name once each of its
// segments came twice alike), never from a block that the driver flagged as wrong. Each part
// keeps the time, since the latest Restart, at which it became complete. Times are a monotonic
// clock's milliseconds.
class RdsDecoder {
 public:
  // Null when libv4l2rds cannot be loaded (rds_on_demand.cpp), which has said why.
  static std::unique_ptr<RdsDecoder> Create();
  ~RdsDecoder();
  RdsDecoder(const RdsDecoder&) = delete;
  RdsDecoder& operator=(const RdsDecoder&) = delete;

  // A new station: forgets what was decoded; now is when its frequency was requested.
  void Restart(std::chrono::milliseconds now);
  // One block as read(2) gives it, received at now.
  void Add(const v4l2_rds_data& block, std::chrono::milliseconds now);
  const platform::RdsReport& Report() const { return report_; }

 private:
  explicit RdsDecoder(v4l2_rds* handle) : handle_(handle) {}

  struct Handle {
    void operator()(v4l2_rds* handle) const;
  };
  std::unique_ptr<v4l2_rds, Handle> handle_;
  platform::RdsReport report_;
  std::chrono::milliseconds start_{0};
};

// Whether libv4l2rds is loaded, loading it the first time.
bool RdsLibraryLoaded();

}  // namespace v4l2
