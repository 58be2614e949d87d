#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/v4l2/io.h"

// Finding the cards: the device nodes that sysfs lists, what each says of itself, and the
// nodes of one card put together.
namespace v4l2 {

struct Roots {
  std::string sys = "/sys";
  std::string dev = "/dev";
};

struct NodeInfo {
  std::string name;  // "video0", "radio1"
  bool radioName = false;
  unsigned number = 0;
  std::string path;      // under the dev root
  std::string card;      // VIDIOC_QUERYCAP card
  std::string busInfo;   // VIDIOC_QUERYCAP bus_info
  std::string sysEntry;  // the node's entry under sysfs's class/video4linux
  // The sysfs device the node belongs to, resolved, where the listing needed it to group the
  // node (a node without bus_info); else empty, and ResolveParent finds it on demand.
  std::string parent;
  std::uint32_t caps = 0;  // the node's own capabilities
};

// A node's name as sysfs lists it: "video" or "radio" and a number; anything else is no node
// of ours.
std::optional<NodeInfo> ParseNodeName(const std::string& name);

// The sysfs device that node belongs to, resolved: node.parent where the listing resolved it,
// else resolved from its sysfs entry; empty where there is none. Each component of the path is
// a system call, which is why the listing resolves it only where it must.
std::string ResolveParent(const NodeInfo& node);

// A node that sysfs lists but that did not open or answer VIDIOC_QUERYCAP.
struct SkippedNode {
  std::string path;
  int error = 0;  // the errno
};

// The video and radio nodes under roots, in order of kind and number, each with what
// VIDIOC_QUERYCAP says (and its parent where it has no bus_info); a node that does not open or
// answer is left out, and added to *skipped when given.
std::vector<NodeInfo> ListNodes(Io& io, const Roots& roots,
                                std::vector<SkippedNode>* skipped = nullptr);

bool IsVideoCapture(const NodeInfo& node);
bool IsRadioReceiver(const NodeInfo& node);

struct CardInfo {
  std::string name;
  std::optional<NodeInfo> video;  // empty: a radio-only device
  std::optional<NodeInfo> radio;  // empty: no FM receiver (a webcam)
  std::string sysRoot;            // where the listing found sysfs, for the card's sound device
};

// One entry per video capture node in node-number order, each with the radio receiver of the
// same card (same bus_info, or when a node gives none, same sysfs parent); then the receivers
// that no video node claimed, as radio-only devices.
std::vector<CardInfo> GroupCards(const std::vector<NodeInfo>& nodes);

}  // namespace v4l2
