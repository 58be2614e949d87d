/*
 * Turns sysfs's list of nodes into cards in two steps. ListNodes filters the names, asks each node
 * what it is and sorts the answers; GroupCards then pairs video nodes with radio receivers by
 * comparing the bus_info and parent that the first step filled in. Nodes are opened only for the
 * query, and no descriptor is kept.
 */
#include "platform/v4l2/nodes.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace v4l2 {

namespace {

namespace fs = std::filesystem;

// A text that fills its whole array may have no terminating zero, so the search for one stops at
// size.
std::string FixedString(const __u8* bytes, std::size_t size) {
  const auto* text = reinterpret_cast<const char*>(bytes);
  return std::string(text, strnlen(text, size));
}

// 0, or the errno of the open or of VIDIOC_QUERYCAP.
int Query(Io& io, NodeInfo& node) {
  int error = 0;
  Fd fd = Fd::Open(io, node.path, &error);
  if (!fd.IsOpen()) return error;
  v4l2_capability cap;
  std::memset(&cap, 0, sizeof cap);
  if ((error = fd.Ioctl(VIDIOC_QUERYCAP, &cap)) != 0) return error;
  node.card = FixedString(cap.card, sizeof cap.card);
  node.busInfo = FixedString(cap.bus_info, sizeof cap.bus_info);
  // The capabilities field covers the whole physical device, which may have several nodes;
  // device_caps covers this node alone but is valid only when the flag says so.
  node.caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  return 0;
}

// Video nodes before radio nodes, each kind by number.
bool InListOrder(const NodeInfo& a, const NodeInfo& b) {
  // False sorts before true, which puts video first. Numbers are compared as numbers, so video2
  // comes before video10.
  return std::pair(a.radioName, a.number) < std::pair(b.radioName, b.number);
}

// Nodes of one card: the same bus_info, or the same sysfs parent when either has no bus_info.
bool SameCard(const NodeInfo& a, const NodeInfo& b) {
  if (!a.busInfo.empty() && !b.busInfo.empty()) return a.busInfo == b.busInfo;
  // Two empty parents must not match, or unrelated nodes with no known parent would be taken for
  // one card.
  return !a.parent.empty() && a.parent == b.parent;
}

}  // namespace

std::optional<NodeInfo> ParseNodeName(const std::string& name) {
  NodeInfo node;
  std::string digits;
  if (name.starts_with("video")) {
    digits = name.substr(5);
  } else if (name.starts_with("radio")) {
    node.radioName = true;
    digits = name.substr(5);
  } else {
    return std::nullopt;
  }
  // At most six digits keeps the number well within range, so stoul cannot throw. "radio12" passes
  // as number 12; "video" and "video0a" are refused.
  if (digits.empty() || digits.size() > 6 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  node.name = name;
  node.number = static_cast<unsigned>(std::stoul(digits));
  return node;
}

std::string ResolveParent(const NodeInfo& node) {
  if (!node.parent.empty() || node.sysEntry.empty()) return node.parent;
  std::error_code error;
  // Links are resolved in full so that two nodes of one device give the same text to compare. A
  // missing entry sets error rather than throwing.
  const fs::path resolved = fs::canonical(fs::path(node.sysEntry) / "device", error);
  return error ? std::string() : resolved.string();
}

std::vector<NodeInfo> ListNodes(Io& io, const Roots& roots, std::vector<SkippedNode>* skipped) {
  std::vector<NodeInfo> nodes;
  std::vector<std::pair<NodeInfo, int>> failed;
  std::error_code error;
  const fs::path classDir = fs::path(roots.sys) / "class" / "video4linux";
  // With the error_code forms a missing class directory gives an empty list, and a failure partway
  // ends the walk with the nodes found so far.
  for (fs::directory_iterator it(classDir, error), end; !error && it != end; it.increment(error)) {
    std::optional<NodeInfo> node = ParseNodeName(it->path().filename().string());
    if (!node) continue;
    // The name has been checked, so the path stays under the dev root.
    node->path = (fs::path(roots.dev) / node->name).string();
    node->sysEntry = it->path().string();
    if (const int failure = Query(io, *node); failure != 0) {
      failed.emplace_back(std::move(*node), failure);
      continue;
    }
    if (node->busInfo.empty()) node->parent = ResolveParent(*node);  // SameCard needs it
    nodes.push_back(std::move(*node));
  }
  // A directory is read in no particular order, so both lists are sorted to give the same result
  // each time.
  std::sort(nodes.begin(), nodes.end(), InListOrder);
  std::sort(failed.begin(), failed.end(),
            [](const auto& a, const auto& b) { return InListOrder(a.first, b.first); });
  if (skipped) {
    for (const auto& [node, failure] : failed) skipped->push_back({node.path, failure});
  }
  return nodes;
}

bool IsVideoCapture(const NodeInfo& node) {
  return node.caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
}

bool IsRadioReceiver(const NodeInfo& node) {
  // Both flags are needed: a radio node without a tuner, such as a transmitter's, is no receiver.
  return (node.caps & V4L2_CAP_RADIO) && (node.caps & V4L2_CAP_TUNER);
}

std::vector<CardInfo> GroupCards(const std::vector<NodeInfo>& given) {
  // The radios list below points into this sorted copy, so nodes must not change while it is in
  // use.
  std::vector<NodeInfo> nodes = given;
  std::sort(nodes.begin(), nodes.end(), InListOrder);
  std::vector<const NodeInfo*> radios;
  for (const NodeInfo& node : nodes) {
    // A node that can do both counts as video only, so it does not also show up as a radio-only
    // device.
    if (IsRadioReceiver(node) && !IsVideoCapture(node)) radios.push_back(&node);
  }
  std::vector<bool> claimed(radios.size(), false);

  std::vector<CardInfo> cards;
  for (const NodeInfo& node : nodes) {
    if (!IsVideoCapture(node)) continue;
    CardInfo card{node.card, node, std::nullopt, {}};
    for (std::size_t i = 0; i < radios.size(); ++i) {
      // The lowest-numbered matching receiver wins, whether or not it is claimed already: video0,
      // video1 and radio0 with one bus_info give two cards, both with radio0.
      if (SameCard(node, *radios[i])) {
        card.radio = *radios[i];
        claimed[i] = true;
        break;
      }
    }
    cards.push_back(std::move(card));
  }
  for (std::size_t i = 0; i < radios.size(); ++i) {
    if (!claimed[i]) cards.push_back({radios[i]->card, std::nullopt, *radios[i], {}});
  }
  return cards;
}

}  // namespace v4l2
