#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/v4l2/io.h"

namespace v4l2 {

// The controls of one open node: each control's VIDIOC_QUERYCTRL answer is asked once, and a
// value goes out by VIDIOC_S_CTRL only when it differs from the value last set or read. Good
// for as long as the node stays open: nothing else sets these controls behind tvfm's back
// that tvfm must undo.
class Controls {
 public:
  struct Range {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
  };

  // The control's range; none when the node has no such control or it is disabled.
  std::optional<Range> Find(const Fd& node, std::uint32_t id);
  // The value last set or read, else VIDIOC_G_CTRL's: 0, or the errno.
  int Read(const Fd& node, std::uint32_t id, std::int32_t* value);
  // 0, or the errno; a write that fails leaves the value unknown.
  int Write(const Fd& node, std::uint32_t id, std::int32_t value);

 private:
  struct Entry {
    std::uint32_t id;
    std::optional<Range> range;
    std::optional<std::int32_t> value;
  };
  Entry& Query(const Fd& node, std::uint32_t id);

  // A node has a handful of the controls that tvfm uses (the volume and the mute), and every
  // search asks for them: a short list searched in order.
  std::vector<Entry> entries_;
};

}  // namespace v4l2
