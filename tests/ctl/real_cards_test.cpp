// tvfm-ctl on cards that the V4L2 source finds in a fake sysfs and dev tree.
#include <gtest/gtest.h>

#include <sstream>

#include "ctl/run.h"
#include "platform/com.h"
#include "platform/devices.h"
#include "platform/v4l2/v4l2.h"
#include "v4l2/fake_tree.h"

namespace {

constexpr std::uint32_t kRadio = V4L2_CAP_RADIO | V4L2_CAP_TUNER;

class RealCardsTest : public FakeTreeTest {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;          // tvfm-ctl's own lines
    std::string platformErr;  // the platform's, such as the nodes that a listing skipped
  };

  Result Ctl(std::vector<std::string> args) {
    std::ostringstream out, err;
    int handle = 0;
    ::testing::internal::CaptureStderr();
    const int status = ctl::Main(args, out, err, [&] {
      platform::CoInitialize(nullptr);
      handle = v4l2::RegisterSource(io_, roots_);
      return std::string();
    });
    platform::UnregisterDeviceSource(handle);
    platform::CoUninitialize();
    return {status, out.str(), err.str(), ::testing::internal::GetCapturedStderr()};
  }

  void AddCard(const std::string& number, FakeNode video = {}, FakeNode radio = {}) {
    video.card = radio.card = "tv";
    video.busInfo = radio.busInfo = "pci:" + number;
    radio.caps = kRadio;
    AddNode("video" + number, video);
    AddNode("radio" + number, radio);
  }
};

TEST_F(RealCardsTest, AListOfNodesThatNoneCouldOpenFails) {
  AddCard("0", {.openError = EACCES}, {.openError = EACCES});
  const Result result = Ctl({"list"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.platformErr, "tvfm: " + roots_.dev + "/video0: Permission denied\ntvfm: " +
                                    roots_.dev + "/radio0: Permission denied\n");
  EXPECT_EQ(result.err, "tvfm-ctl: list: no device could be listed (2 were skipped, see above)\n");

  Node("radio0").openError = 0;  // the video node alone is out of reach: the receiver is listed
  EXPECT_EQ(Ctl({"list"}).status, 0);
}

TEST_F(RealCardsTest, AFailureCarriesTheSystemsReason) {
  AddCard("0");
  Node("radio0").recordHolder = 99;  // another program listens on the receiver
  const Result result = Ctl({"play"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tvfm-ctl: play: tv: Can not set FM mode. (" + roots_.dev +
                            "/radio0: Device or resource busy)\n");
}

}  // namespace
