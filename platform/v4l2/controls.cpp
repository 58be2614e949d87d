/*
 * Saves system calls by remembering what a node has said about its controls. Find, Read and Write
 * all go through Query, which adds an entry at an id's first use; Read and Write then keep that
 * entry's value. Entries are keyed by id alone, so one object must serve one node.
 */
#include "platform/v4l2/controls.h"

#include <linux/videodev2.h>

#include <cstring>

namespace v4l2 {

Controls::Entry& Controls::Query(const Fd& node, std::uint32_t id) {
  for (Entry& entry : entries_) {
    if (entry.id == id) return entry;
  }
  // Adding an entry can move the others, so a reference from an earlier Query must not be used
  // after this.
  Entry& entry = entries_.emplace_back(Entry{id, std::nullopt, std::nullopt});
  v4l2_queryctrl query;
  std::memset(&query, 0, sizeof query);
  query.id = id;
  // A refusal is remembered too: the entry stays without a range and is not asked about again.
  if (node.Ioctl(VIDIOC_QUERYCTRL, &query) == 0 && !(query.flags & V4L2_CTRL_FLAG_DISABLED)) {
    entry.range = Range{query.minimum, query.maximum};
  }
  return entry;
}

std::optional<Controls::Range> Controls::Find(const Fd& node, std::uint32_t id) {
  return Query(node, id).range;
}

int Controls::Read(const Fd& node, std::uint32_t id, std::int32_t* value) {
  Entry& entry = Query(node, id);
  if (!entry.value) {
    v4l2_control control;
    std::memset(&control, 0, sizeof control);
    control.id = id;
    if (const int error = node.Ioctl(VIDIOC_G_CTRL, &control); error != 0) return error;
    entry.value = control.value;
  }
  *value = *entry.value;
  return 0;
}

int Controls::Write(const Fd& node, std::uint32_t id, std::int32_t value) {
  Entry& entry = Query(node, id);
  // An unknown value compares unequal to any number, so the first write goes out.
  if (entry.value == value) return 0;
  v4l2_control control;
  std::memset(&control, 0, sizeof control);
  control.id = id;
  control.value = value;
  const int error = node.Ioctl(VIDIOC_S_CTRL, &control);
  entry.value = error == 0 ? std::optional(value) : std::nullopt;
  return error;
}

}  // namespace v4l2
