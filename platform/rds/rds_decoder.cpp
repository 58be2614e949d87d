#include "platform/rds/rds_decoder.h"

#include <libv4l2rds.h>

#include <algorithm>
#include <new>
#include <span>
#include <string>

#include "platform/text/rds_characters.h"

using namespace platform;

namespace rds {

namespace {

constexpr std::size_t kServiceNameLength = 8;
constexpr std::uint32_t kBlocksPerGroup = 4;

// The radio text's characters up to its length or its first NUL, whichever comes first.
std::string RadioText(const std::uint8_t* text, std::size_t length) {
  const std::uint8_t* end = std::find(text, text + length, 0);
  return Utf8FromRds(std::span<const std::uint8_t>(text, end));
}

// A part as the library holds it: its value while the field is valid, none once it is not
// (a radio text whose A/B flag changed: the station starts a new text). A new value keeps the
// time at which it came.
template <typename T>
void Set(RdsPart<T>& part, bool valid, const T& value, std::chrono::milliseconds after) {
  if (!valid) {
    part = {};
  } else if (part.value != value) {
    part.value = value;
    part.after = after;
  }
}

// The PI that a block carries: block A's, or C''s in a version B group, unless the driver
// flagged the block.
std::optional<std::uint16_t> BlockPi(const v4l2_rds_data& block) {
  if (block.block & (V4L2_RDS_BLOCK_ERROR | V4L2_RDS_BLOCK_CORRECTED)) return std::nullopt;
  const unsigned id = block.block & V4L2_RDS_BLOCK_MSK;
  if (id != V4L2_RDS_BLOCK_A && id != V4L2_RDS_BLOCK_C_ALT) return std::nullopt;
  return static_cast<std::uint16_t>(block.msb << 8 | block.lsb);
}

}  // namespace

void RdsDecoder::Handle::operator()(v4l2_rds* handle) const {
  v4l2_rds_destroy(handle);
}

std::unique_ptr<RdsDecoder> RdsDecoder::Create(Unflagged unflagged) {
  if (!RdsLibraryLoaded()) return nullptr;
  v4l2_rds* handle = v4l2_rds_create(false);
  if (!handle) throw std::bad_alloc();
  return std::unique_ptr<RdsDecoder>(new RdsDecoder(handle, unflagged));
}

RdsDecoder::~RdsDecoder() = default;

void RdsDecoder::Restart(std::chrono::milliseconds now) {
  Forget();
  start_ = now;
  held_ = true;
  confirmed_ = false;
  blocksAfterHeld_ = 0;
}

void RdsDecoder::HeldEnd() {
  if (!held_) return;
  held_ = false;
  Publish(heldReport_, std::chrono::milliseconds(0));
}

void RdsDecoder::Forget() {
  v4l2_rds_reset(handle_.get(), true);
  report_ = {};
  heldReport_ = {};
  groups_ = 0;
  pi_.reset();
  exactName_.Reset();
}

void RdsDecoder::Feed(const v4l2_rds_data& block) {
  // The library itself drops a block that the driver flagged; the copy is its argument, which
  // it does not take as const.
  v4l2_rds_data copy = block;
  v4l2_rds_add(handle_.get(), &copy);
}

void RdsDecoder::Add(const v4l2_rds_data& block, std::chrono::milliseconds now) {
  const std::chrono::milliseconds after = now - start_;
  recent_[recentCount_++ % recent_.size()] = block;
  Feed(block);
  if (!held_) {
    ++blocksAfterHeld_;
    if (const auto pi = BlockPi(block)) {
      if (pi_ && *pi_ != *pi) {
        // The station now is not the one that the decoded groups came from: they go, and
        // everything from here came after the request.
        Forget();
        Feed(block);
        pi_ = *pi;
        confirmed_ = true;
      } else if (pi_ && !confirmed_) {
        Confirm(after);
      }
      return;  // a block that carries the PI (A, C') never ends a group
    }
  }
  if (handle_->rds_statistics.group_cnt == groups_) return;  // fields change with whole groups
  const std::uint16_t pi = v4l2_rds_get_group(handle_.get())->pi;
  if (pi_ && *pi_ != pi) {
    // What came before this group was another station's, and this group was decoded into it:
    // the group alone is decoded again.
    Forget();
    for (std::size_t i = 0; i < recent_.size(); ++i) Feed(Recent(i));
  }
  if (unflagged_ == Unflagged::Exact && ExactNameGroup()) {
    exactName_.Add(Recent(1).lsb & 3, Recent(3).msb, Recent(3).lsb);
  }
  groups_ = handle_->rds_statistics.group_cnt;
  pi_ = pi;
  // The group's first block came after the held ones when its last is the fourth or later.
  if (!confirmed_ && !held_ && blocksAfterHeld_ >= kBlocksPerGroup) {
    Confirm(after);
  } else if (confirmed_) {
    Publish(report_, after);
  }
}

const v4l2_rds_data& RdsDecoder::Recent(std::size_t index) const {
  return recent_[(recentCount_ + index) % recent_.size()];
}

bool RdsDecoder::ExactNameGroup() const {
  if (recentCount_ < recent_.size()) return false;
  constexpr std::array<unsigned, 4> kOrder = {V4L2_RDS_BLOCK_A, V4L2_RDS_BLOCK_B, V4L2_RDS_BLOCK_C,
                                              V4L2_RDS_BLOCK_D};
  for (std::size_t i = 0; i < recent_.size(); ++i) {
    const v4l2_rds_data& block = Recent(i);
    unsigned id = block.block & V4L2_RDS_BLOCK_MSK;
    if (id == V4L2_RDS_BLOCK_C_ALT) id = V4L2_RDS_BLOCK_C;
    if (id != kOrder[i] || (block.block & (V4L2_RDS_BLOCK_ERROR | V4L2_RDS_BLOCK_CORRECTED))) {
      return false;
    }
  }
  return (Recent(1).msb >> 4) == 0;  // block B's group type code: 0, with a name's segment
}

void RdsDecoder::Confirm(std::chrono::milliseconds after) {
  confirmed_ = true;
  if (!heldReport_.serviceName.value) {
    Publish(report_, after);
    return;
  }
  // What the held blocks said, as they said it once all were in: a driver may make each read
  // anew (vivid takes one of its two texts and types for every read), and then only the blocks
  // of one read agree with each other.
  report_ = heldReport_;
  for (auto* part : {&report_.serviceName, &report_.radioText}) part->after = after;
  report_.pi.after = report_.type.after = after;
}

void RdsDecoder::Publish(RdsReport& report, std::chrono::milliseconds after) const {
  const v4l2_rds& rds = *handle_;
  const auto valid = [&](std::uint32_t field) { return (rds.valid_fields & field) != 0; };
  Set(report.pi, valid(V4L2_RDS_PI), rds.pi, after);
  Set(report.type, valid(V4L2_RDS_PTY), rds.pty, after);
  report.typeName = report.type.value ? v4l2_rds_get_pty_str(&rds) : "";
  const auto& exact = exactName_.Name();
  Set(report.serviceName, exact || valid(V4L2_RDS_PS),
      Utf8FromRds(exact ? std::span<const std::uint8_t>(*exact)
                        : std::span<const std::uint8_t>(rds.ps, kServiceNameLength)),
      after);
  Set(report.radioText, valid(V4L2_RDS_RT),
      RadioText(rds.rt, std::min<std::size_t>(rds.rt_length, sizeof rds.rt - 1)), after);
}

}  // namespace rds
