/*
 * Passes the radio node's RDS blocks to libv4l2rds and copies what it has decoded into a report,
 * with the time at which a part first appeared. Restart must empty the decoder and the report
 * together when the station changes.
 */
#include "platform/v4l2/rds_decoder.h"

#include <libv4l2rds.h>

#include <new>

using namespace platform;

namespace v4l2 {

namespace {

std::string Text(const std::uint8_t* text) {
  return reinterpret_cast<const char*>(text);
}

}  // namespace

void RdsDecoder::Handle::operator()(v4l2_rds* handle) const {
  v4l2_rds_destroy(handle);
}

std::unique_ptr<RdsDecoder> RdsDecoder::Create() {
  if (!RdsLibraryLoaded()) return nullptr;
  v4l2_rds* handle = v4l2_rds_create(false);
  // The library is known to be loaded here, so a null handle counts as lack of memory.
  if (!handle) throw std::bad_alloc();
  return std::unique_ptr<RdsDecoder>(new RdsDecoder(handle));
}

RdsDecoder::~RdsDecoder() = default;

void RdsDecoder::Restart(std::chrono::milliseconds now) {
  v4l2_rds_reset(handle_.get(), true);
  report_ = {};
  start_ = now;
}

void RdsDecoder::Add(const v4l2_rds_data& block, std::chrono::milliseconds now) {
  // The library itself drops a block that the driver flagged; the copy is its argument, which
  // it does not take as const.
  v4l2_rds_data copy = block;
  if (v4l2_rds_add(handle_.get(), &copy) == 0) return;
  const v4l2_rds& rds = *handle_;
  const std::chrono::milliseconds after = now - start_;
  const auto complete = [&](auto& part, std::uint32_t field, auto value) {
    if (!(rds.valid_fields & field)) return;
    // Only the first value sets the time: a name complete after 900 ms and changed at 5000 ms
    // keeps 900 beside its new text.
    if (!part.value) part.after = after;
    part.value = value;
  };
  complete(report_.pi, V4L2_RDS_PI, rds.pi);
  complete(report_.type, V4L2_RDS_PTY, rds.pty);
  if (report_.type.value) report_.typeName = v4l2_rds_get_pty_str(&rds);
  complete(report_.serviceName, V4L2_RDS_PS, Text(rds.ps));
  complete(report_.radioText, V4L2_RDS_RT, Text(rds.rt));
}

}  // namespace v4l2
