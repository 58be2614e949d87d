// tvfm-ctl on cards that the V4L2 source finds in a fake sysfs and dev tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "ctl/run.h"
#include "json_reader.h"
#include "platform/calls/call_log.h"
#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/v4l2.h"
#include "real_cards_fixture.h"

namespace {

TEST_F(RealCardsTest, AListOfNodesThatNoneCouldOpenFails) {
  AddCard("0", {.openError = EACCES}, {.openError = EACCES});
  const Result result = Ctl({"list"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.platformErr, "tvfm: " + roots_.dev + "/video0: Permission denied\ntvfm: " +
                                    roots_.dev + "/radio0: Permission denied\n");
  EXPECT_EQ(result.err,
            "tvfm-ctl: list: no device could be listed (2 nodes skipped: Permission denied)\n");

  // A script reads the reason from the document too, and each node that was skipped.
  const JsonValue doc = ParseJson(Ctl({"--json", "list"}).out);
  EXPECT_EQ(doc["error"]["message"].text,
            "no device could be listed (2 nodes skipped: Permission denied)");
  const JsonValue skipped = doc["results"][0]["skipped"];
  ASSERT_EQ(skipped.items.size(), 2u);
  EXPECT_EQ(skipped[1]["node"].text, roots_.dev + "/radio0");
  EXPECT_EQ(skipped[1]["reason"].text, "Permission denied");

  Node("radio0").openError = 0;  // the video node alone is out of reach: the receiver is listed
  EXPECT_EQ(Ctl({"list"}).status, 0);
}

// The last line of a run that found no device says why the nodes were skipped, as the lines
// above it did: a script reads only the last.
TEST_F(RealCardsTest, AMissingDeviceSaysWhyTheNodesWereSkipped) {
  AddCard("0", {.openError = EACCES}, {.openError = EACCES});
  const std::string dev = roots_.dev;
  const std::string denied = "2 nodes skipped: Permission denied";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"play"}, "no device is listed (" + denied + ")"},
      {{"-d", dev + "/radio0", "play"},
       "no listed device has the node " + dev + "/radio0 (" + dev + "/radio0: Permission denied)"},
      {{"-d", "0", "play"}, "no device at index 0 (0 devices are listed; " + denied + ")"},
      {{"-d", "tv", "play"}, "no device named \"tv\" (" + denied + "; see tvfm-ctl list)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Result result = Ctl(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "tvfm-ctl: " + c.err + "\n");
    std::vector<std::string> json = {"--json"};
    json.insert(json.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(ParseJson(Ctl(json).out)["error"]["message"].text, c.err);
  }

  // Reasons of several kinds are counted; one node skipped is named: here the receiver, without
  // which no listed device has a tuner.
  AddNode("video1", {.card = "cam", .openError = EBUSY});
  EXPECT_EQ(Ctl({"play"}).err,
            "tvfm-ctl: no device is listed (3 nodes skipped: Permission denied (2), Device or "
            "resource busy (1))\n");
  Node("video0").openError = 0;
  Node("video1").openError = 0;
  EXPECT_EQ(Ctl({"select"}).err, "tvfm-ctl: no listed device has a tuner (" + dev +
                                     "/radio0: Permission denied; see tvfm-ctl list)\n");
}

TEST_F(RealCardsTest, AFailureCarriesTheSystemsReason) {
  AddCard("0");
  Node("radio0").recordHolder = 99;  // another program listens on the receiver
  const Result result = Ctl({"play"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tvfm-ctl: play: tv: Can not set FM mode. (" + roots_.dev +
                            "/radio0: Device or resource busy)\n");
}

// Two cards of one name are told apart by their nodes and bus.
TEST_F(RealCardsTest, ListShowsEachDevicesNodesAndBus) {
  AddCard("0");
  AddCard("1");
  AddNode("video2", {.card = "cam", .busInfo = "usb-1"});
  const std::string& dev = roots_.dev;
  const Result text = Ctl({"list"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "0\ttv\t" + dev + "/video0," + dev + "/radio0\tpci:0\n" + "1\ttv-1\t" + dev +
                          "/video1," + dev + "/radio1\tpci:1\n" + "2\tcam\t" + dev +
                          "/video2\tusb-1\n");

  const JsonValue devices = ParseJson(Ctl({"--json", "list"}).out)["results"][0]["devices"];
  ASSERT_EQ(devices.items.size(), 3u);
  EXPECT_EQ(devices[1]["nodes"][1].text, dev + "/radio1");
  EXPECT_EQ(devices[1]["bus"].text, "pci:1");
  EXPECT_EQ(devices[2]["nodes"].items.size(), 1u);
}

TEST_F(RealCardsTest, ChoosesTheDeviceThatOwnsTheNode) {
  AddCard("0");
  AddCard("1");
  const std::string& dev = roots_.dev;
  // A link to a node names the node too: give the two a file to point at.
  std::filesystem::create_directories(dev);
  std::ofstream(dev + "/radio1").put('\0');
  std::filesystem::create_symlink(dev + "/radio1", dev + "/by-path-radio");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"-d", dev + "/radio1", "select"}, 0, "device: 1\ttv-1\n", ""},
      {{"--device=" + dev + "/video0", "select"}, 0, "device: 0\ttv\n", ""},
      {{"--device", dev + "/by-path-radio", "select"}, 0, "device: 1\ttv-1\n", ""},
      {{"-d", dev + "/radio9", "select"},
       1,
       "",
       "tvfm-ctl: no listed device has the node " + dev + "/radio9 (" + dev +
           "/radio9: No such file or directory)\n"},
  };
  for (const auto& c : cases) {
    const Result result = Ctl(c.args);
    EXPECT_EQ(result.status, c.status) << c.args[1];
    EXPECT_EQ(result.out, c.out) << c.args[1];
    EXPECT_EQ(result.err, c.err) << c.args[1];
  }
}

// Nodes are character devices, which only their device numbers tell apart: any path that
// leads to the same device names the node, and another device does not.
TEST_F(RealCardsTest, ChoosesTheDeviceByAnyPathToItsCharacterDevice) {
  AddCard("0");
  AddCard("1");
  const std::string& dev = roots_.dev;
  std::filesystem::create_directories(dev);
  std::filesystem::create_symlink("/dev/zero", dev + "/radio0");
  std::filesystem::create_symlink("/dev/null", dev + "/radio1");
  std::filesystem::create_symlink(dev + "/radio1", dev + "/by-path-radio");
  const struct {
    std::string wanted;
    int status;
    std::string out, err;
  } cases[] = {
      {"/dev/null", 0, "device: 1\ttv-1\n", ""},
      {dev + "/by-path-radio", 0, "device: 1\ttv-1\n", ""},
      {dev + "/../dev/radio1", 0, "device: 1\ttv-1\n", ""},
      {"/dev/../dev/zero", 0, "device: 0\ttv\n", ""},
      {"/dev/full", 1, "",
       "tvfm-ctl: no listed device has the node /dev/full (see tvfm-ctl list)\n"},
  };
  for (const auto& c : cases) {
    const Result result = Ctl({"-d", c.wanted, "select"});
    EXPECT_EQ(result.status, c.status) << c.wanted;
    EXPECT_EQ(result.out, c.out) << c.wanted;
    EXPECT_EQ(result.err, c.err) << c.wanted;
  }
}

TEST_F(RealCardsTest, TheDefaultDeviceIsTheFirstWithATuner) {
  AddNode("video0", {.card = "cam", .busInfo = "usb-1"});
  EXPECT_EQ(Ctl({"select"}).err, "tvfm-ctl: no listed device has a tuner (see tvfm-ctl list)\n");
  AddCard("1");
  const Result result = Ctl({"play", "seek", "up"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "frequency: 103.40\nvolume: 16\nsignal: 0\nfrequency: 104.00\nstation: found\n");
}

// Under each platform call that reaches the kernel, the ioctls that it made, named as the
// kernel headers name them, with their result or errno name. A mute control that refuses
// leaves the graph running but the receiver muted: play fails and says why.
TEST_F(RealCardsTest, TheTraceShowsTheIoctlsUnderEachCall) {
  AddCard("0", {}, {.controls = AudioControls()});
  Node("radio0").controls[V4L2_CID_AUDIO_MUTE].setError = EBUSY;
  const Result played = Ctl({"--trace", "play"});
  EXPECT_EQ(played.status, 1) << played.err;
  EXPECT_NE(played.err.find("\ntvfm-ctl: play: tv: the device failed (" + roots_.dev +
                            "/radio0: Device or resource busy)\n"),
            std::string::npos)
      << played.err;
  for (const char* lines : {
           "IKsPropertySet.Set(PROPSETID_TUNER, 2, 8, 32) -> S_OK [property 2 MODE, FM radio]\n"
           "  VIDIOC_S_PRIORITY(RECORD) -> 0\n"
           "  VIDIOC_G_TUNER(tuner 0, signal 65535) -> 0\n"
           "  VIDIOC_QUERYCTRL(AUDIO_VOLUME, 0 to 100) -> 0\n"
           "  VIDIOC_G_CTRL(AUDIO_VOLUME=80) -> 0\n"
           "  VIDIOC_QUERYCTRL(AUDIO_MUTE, 0 to 1) -> 0\n"
           "  VIDIOC_S_CTRL(AUDIO_MUTE=1) -> EBUSY\n",
           "IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56) -> S_OK [property 4 FREQUENCY, "
           "103400000 Hz]\n"
           "  VIDIOC_S_FREQUENCY(tuner 0, 1654400 units) -> 0\n",
           "IMediaControl.Run() -> S_OK\n"
           "  IBaseFilter.Run() -> S_OK\n"
           "    VIDIOC_QUERYCAP(tv, pci:0) -> 0\n"
           "    VIDIOC_S_CTRL(AUDIO_MUTE=0) -> EBUSY\n",
       }) {
    EXPECT_NE(played.err.find(lines), std::string::npos) << lines << "\nin:\n" << played.err;
  }

  // The backend's failing result codes have names.
  Node("radio0").recordHolder = 99;
  const Result refused = Ctl({"--trace", "play"});
  const std::string lines =
      "IKsPropertySet.Set(PROPSETID_TUNER, 2, 8, 32) -> E_BUSY [property 2 MODE, FM radio]\n"
      "  VIDIOC_S_PRIORITY(RECORD) -> EBUSY\n";
  EXPECT_NE(refused.err.find(lines), std::string::npos) << refused.err;
}

// Where a scan ends: its last candidate below the top of the band, stepped as the component
// steps, as a decimal that reads back as the same long double.
std::string ScanEnd() {
  long double last = std::nextafter(70.0L, 110.0L);
  for (long double next = last + 0.1L; next < 110.0L; next = next + 0.1L) last = next;
  char text[64];
  std::snprintf(text, sizeof text, "%.25Lf", last);
  return text;
}

// An observer makes every platform call build its record: the log listens only under --trace.
// tune learns the tuner's answer from the tuner itself, and still tells a frequency that the
// receiver refused, its own or a search's last.
TEST_F(RealCardsTest, TheCallLogListensOnlyForTheTrace) {
  AddCard("0", {}, {.high = 106 * 16000});  // the receiver ends at 106 MHz
  platform::CallLog::Instance().SetRecording(false);
  platform::CallLog::Instance().ClearFaults();
  std::vector<bool> listened;  // at each frequency request that reached the receiver
  io_.onRequest = [&](unsigned long request) {
    if (request == VIDIOC_S_FREQUENCY) {
      listened.push_back(platform::CallLog::Listening());
    }
  };
  const std::string refused = "tvfm-ctl: tune: tv: the tuner refused ";
  constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  const struct {
    std::vector<std::string> args;
    std::size_t listenedFirst;  // the log listened at the first this many requests, none after
    int status;
    std::string err;
  } cases[] = {
      {{"play", "scan"}, 0, 0, ""},
      {{"play", "seek", "up"}, 0, 0, ""},
      {{"play", "tune", "94.2", "seek", "up"}, 0, 0, ""},
      {{"play", "tune", "94.2", "scan"}, 0, 0, ""},
      {{"play", "seek", "up", "tune", "94.2"}, 0, 0, ""},
      {{"--trace", "play", "scan"}, kAll, 0, ""},
      {{"play", "tune", "107"}, 0, 1, refused + "107.00 MHz (E_INVALIDARG)\n"},
      // No request: the tuner stands at the scan's end, which it refused.
      {{"play", "scan", "tune", ScanEnd()}, 0, 1, refused + "110.00 MHz (E_INVALIDARG)\n"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    listened.clear();
    const Result result = Ctl(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.args.front() != "--trace") {
      EXPECT_EQ(result.err, c.err);
    }
    ASSERT_GT(listened.size(), c.listenedFirst == kAll ? 0 : c.listenedFirst);
    std::vector<bool> expected(listened.size(), false);
    std::fill_n(expected.begin(), std::min(c.listenedFirst, expected.size()), true);
    EXPECT_EQ(listened, expected);
  }
  io_.onRequest = nullptr;
}

// Play's own frequency request goes unanswered by the component too: a play at a frequency
// that the receiver refuses, which the backend refuses without asking the kernel, fails.
TEST_F(RealCardsTest, PlayFailsWhereTheTunerRefusesItsFrequency) {
  AddCard("0", {}, {.high = 106 * 16000});  // the receiver ends at 106 MHz
  const Result result = Ctl({"play", "scan", "play"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tvfm-ctl: play: tv: the tuner refused 110.00 MHz (E_INVALIDARG)\n");
}

}  // namespace

// The receiver tells where it stands (VIDIOC_G_FREQUENCY), also before play: where the last
// program left it, which a tune in TV mode does not change, as the backend keeps that
// frequency until play. Play then reports the frequency that the receiver took.
TEST_F(RealCardsTest, TheReceiverTellsWhereItStands) {
  AddCard("0", {}, {.frequency = 1507200});  // 94.2 MHz in 62.5 Hz units
  const Result before = Ctl({"frequency", "tune", "100", "frequency", "play", "frequency"});
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out,
            "frequency: 94.20\nkept for play: 100.00\nfrequency: 94.20\nfrequency: 100.00\n"
            "volume: 16\nsignal: 3\nfrequency: 100.00\n");
  EXPECT_EQ(Node("radio0").frequency, 100u * 16000);

  Node("radio0").ioctlError = ENODEV;
  const Result gone = Ctl({"frequency"});
  EXPECT_EQ(gone.status, 1);
}
