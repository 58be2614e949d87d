/*
 * Checks how V4L2 nodes are recognised, listed and grouped into cards. ParseNodeName and
 * GroupCards get values built in memory, while ListNodes, ResolveParent and the tuner listing work
 * on the fixture's fake tree through io_ and roots_, so no real card is needed. Those tests lay
 * out the tree before they list it, then compare the nodes, the skipped ones and the text on
 * standard error.
 */
#include "platform/v4l2/nodes.h"

#include <filesystem>

#include "fake_tree.h"
#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/text/diagnostic_line.h"
#include "platform/v4l2/v4l2.h"
#include "tuner/device_list.h"
#include "tuner/owned_device_list.h"

namespace {

using v4l2::NodeInfo;

// The grouping takes a radio node as a receiver only with the tuner bit: radio3 in the first
// grouping test has a modulator instead and joins no card.
constexpr std::uint32_t kRadio = V4L2_CAP_RADIO | V4L2_CAP_TUNER;

// The name must be one that ParseNodeName accepts, since its result is dereferenced unchecked. The
// default parent is shared, so nodes that don't name one can be told apart only by bus_info.
NodeInfo Node(const std::string& name, std::string card, std::string bus, std::uint32_t caps,
              std::string parent = "/sys/devices/platform/x") {
  NodeInfo node = *v4l2::ParseNodeName(name);
  node.path = "/dev/" + name;
  node.card = std::move(card);
  node.busInfo = std::move(bus);
  node.caps = caps;
  node.parent = std::move(parent);
  return node;
}

TEST(ParseNodeName, TakesVideoAndRadioNodesOnly) {
  // The whole name has to match: a missing number, a sign, a trailing letter or a leading path
  // each refuse it, and so do seven digits.
  const std::pair<const char*, bool> cases[] = {
      {"video0", true},     {"video12", true},       {"radio3", true}, {"video", false},
      {"video0x", false},   {"v4l-subdev0", false},  {"vbi0", false},  {"radio-1", false},
      {"../video0", false}, {"video1234567", false},
  };
  for (const auto& [name, taken] : cases)
    EXPECT_EQ(v4l2::ParseNodeName(name).has_value(), taken) << name;
  EXPECT_EQ(v4l2::ParseNodeName("radio3")->number, 3u);
  EXPECT_TRUE(v4l2::ParseNodeName("radio3")->radioName);
}

// Writes a card as name:video+radio with "-" for an absent side, so one string comparison covers
// both the pairing and the order.
std::vector<std::string> Describe(const std::vector<v4l2::CardInfo>& cards) {
  std::vector<std::string> text;
  for (const auto& card : cards) {
    text.push_back(card.name + ":" + (card.video ? card.video->name : "-") + "+" +
                   (card.radio ? card.radio->name : "-"));
  }
  return text;
}

TEST(GroupCards, PairsEachCaptureNodeWithTheReceiverOfItsCard) {
  // Two cards of one model on one platform device, told apart by bus_info; a webcam; a USB
  // receiver alone; a transmitter, which is no receiver; listed out of order.
  const std::vector<NodeInfo> nodes = {
      Node("radio1", "vivid", "platform:vivid-001", kRadio),
      Node("video2", "cam", "usb-1", V4L2_CAP_VIDEO_CAPTURE, "/sys/devices/usb1"),
      Node("video0", "vivid", "platform:vivid-000", V4L2_CAP_VIDEO_CAPTURE),
      Node("radio0", "vivid", "platform:vivid-000", kRadio),
      Node("video1", "vivid", "platform:vivid-001", V4L2_CAP_VIDEO_CAPTURE_MPLANE),
      Node("radio2", "stick", "usb-2", kRadio, "/sys/devices/usb2"),
      Node("radio3", "vivid", "platform:vivid-000", V4L2_CAP_RADIO | V4L2_CAP_MODULATOR),
      Node("video3", "vivid", "platform:vivid-000", V4L2_CAP_VIDEO_OUTPUT),
  };
  // Cards come in the order of their capture nodes, with the lone receiver last, although radio1
  // is listed first. The multiplanar video1 counts as a capture node. The output node video3 and
  // the transmitter radio3 share bus_info with video0 yet appear nowhere.
  EXPECT_EQ(Describe(v4l2::GroupCards(nodes)),
            (std::vector<std::string>{"vivid:video0+radio0", "vivid:video1+radio1", "cam:video2+-",
                                      "stick:-+radio2"}));
}

TEST(GroupCards, FallsBackOnTheSysfsParentWithoutBusInfo) {
  // Name and bus_info are equal for all three, so only the parent decides: radio0 is under b and
  // goes to video1, not to video0, which comes first.
  const std::vector<NodeInfo> nodes = {
      Node("video0", "tv", "", V4L2_CAP_VIDEO_CAPTURE, "/sys/devices/pci/a"),
      Node("radio0", "tv", "", kRadio, "/sys/devices/pci/b"),
      Node("video1", "tv", "", V4L2_CAP_VIDEO_CAPTURE, "/sys/devices/pci/b"),
  };
  EXPECT_EQ(Describe(v4l2::GroupCards(nodes)),
            (std::vector<std::string>{"tv:video0+-", "tv:video1+radio0"}));
}

using ListNodesTest = FakeTreeTest;

TEST_F(ListNodesTest, ListsTheNodesThatAnswerInOrder) {
  AddNode("video10", {.card = "ten"});
  AddNode("video2", {.card = "two"});
  AddNode("radio0", {.card = "two", .caps = kRadio});
  AddNode("video3", {.card = "gone", .openError = ENODEV});
  AddNode("v4l-subdev0", {});
  std::filesystem::create_directories(root_ / "sys/class/video4linux/video7");  // no node in dev

  std::vector<v4l2::SkippedNode> skipped;
  const auto nodes = v4l2::ListNodes(io_, roots_, &skipped);
  std::vector<std::string> names;
  for (const auto& node : nodes) names.push_back(node.name + "=" + node.card);
  // Video nodes precede radio nodes, and numbers are compared as numbers: as text, video10 would
  // come before video2.
  EXPECT_EQ(names, (std::vector<std::string>{"video2=two", "video10=ten", "radio0=two"}));
  std::vector<std::string> reasons;
  for (const auto& node : skipped) reasons.push_back(node.path + "=" + std::to_string(node.error));
  // video3 fails with the error of its open, video7 because only its class entry exists.
  // v4l-subdev0 is in neither list, as a name that isn't taken is no skipped node.
  EXPECT_EQ(reasons, (std::vector<std::string>{roots_.dev + "/video3=" + std::to_string(ENODEV),
                                               roots_.dev + "/video7=" + std::to_string(ENOENT)}));
  EXPECT_EQ(nodes[0].path, roots_.dev + "/video2");
  // Listing has to close each node that it opened.
  EXPECT_EQ(io_.OpenCount(), 0u);
}

// The parent takes a system call for each component of its path: the listing resolves it only
// for a node without bus_info, which the grouping needs it for; the rest find it on demand.
TEST_F(ListNodesTest, ResolvesTheParentOnlyWhereTheBusInfoIsMissing) {
  AddNode("video0", {.card = "tv"});
  AddNode("video1", {.card = "old", .busInfo = ""});
  const auto nodes = v4l2::ListNodes(io_, roots_);
  ASSERT_EQ(nodes.size(), 2u);
  // Made canonical because the parent is a resolved path, which would differ from root_ if the
  // temporary directory were reached through a symlink.
  const std::string card = std::filesystem::canonical(root_ / "sys/devices/card").string();
  EXPECT_EQ(nodes[0].parent, "");
  EXPECT_EQ(nodes[1].parent, card);
  for (const auto& node : nodes) EXPECT_EQ(v4l2::ResolveParent(node), card) << node.name;
  // The copy still has an empty parent, so it must be resolved from sysEntry, and an entry that
  // doesn't exist gives an empty string.
  NodeInfo unlisted = nodes[0];
  unlisted.sysEntry = (root_ / "sys/class/video4linux/video9").string();
  EXPECT_EQ(v4l2::ResolveParent(unlisted), "");
}

// A user without access to the nodes: each listing says once per node why it was skipped, on
// a line that begins with the program's name.
TEST_F(ListNodesTest, EachListingReportsTheNodesThatItSkipped) {
  AddNode("video0", {.card = "tv", .openError = EACCES});
  AddNode("radio0", {.card = "tv", .caps = V4L2_CAP_RADIO | V4L2_CAP_TUNER, .openError = EACCES});
  AddNode("video1", {.card = "cam"});
  platform::CoInitialize(nullptr);
  const int handle = v4l2::RegisterSource(io_, roots_);
  const std::vector<platform::UnlistedDevice> skipped = {
      {roots_.dev + "/video0", "Permission denied"}, {roots_.dev + "/radio0", "Permission denied"}};
  const auto lines = [&](const std::string& program) {
    return program + ": " + roots_.dev + "/video0: Permission denied\n" + program + ": " +
           roots_.dev + "/radio0: Permission denied\n";
  };
  ::testing::internal::CaptureStderr();
  // Two rounds show that the lines are printed again for each listing, while UnlistedDevices holds
  // only the latest one's two entries, not four.
  for (int listing = 0; listing < 2; ++listing) {
    OwnedDeviceList devices;
    EnumerateTuners(devices.list);
    EXPECT_EQ(devices.list.Count(), 1);
    EXPECT_EQ(platform::UnlistedDevices(), skipped);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), lines("tvfm") + lines("tvfm"));

  // The name is read when a line is written, so it also applies to the source registered earlier.
  // It outlives this test's scope and is therefore set back below.
  platform::SetProgramName("tvfm-ctl");
  ::testing::internal::CaptureStderr();
  {
    OwnedDeviceList devices;
    EnumerateTuners(devices.list);
  }
  platform::SetProgramName("tvfm");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), lines("tvfm-ctl"));

  // Here Node is the fixture's member, which gives access to a node in the tree and hides the
  // helper above.
  Node("video0").openError = 0;
  Node("radio0").openError = 0;
  OwnedDeviceList devices;
  EnumerateTuners(devices.list);
  EXPECT_TRUE(platform::UnlistedDevices().empty()) << "the reports are the last listing's";
  platform::UnregisterDeviceSource(handle);
  platform::CoUninitialize();
}

// A missing class directory gives an empty list rather than an exception.
TEST_F(ListNodesTest, NoVideo4LinuxClassIsNoNode) {
  std::filesystem::remove_all(root_ / "sys/class/video4linux");
  EXPECT_TRUE(v4l2::ListNodes(io_, roots_).empty());
}

}  // namespace
