// tvfm-ctl on a real card that fails or goes away: the command fails, naming the node and the
// system's reason, where the component would go on as if nothing had happened.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "real_cards_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class RealCardFailureTest : public RealCardsTest {
 protected:
  void SetUp() override {
    RealCardsTest::SetUp();
    AddCard("0", {}, {.controls = AudioControls()});
  }
  void Unplug() {
    Node("video0").ioctlError = ENODEV;
    Node("radio0").ioctlError = ENODEV;
  }
  // The requests that a run makes, in order.
  std::vector<unsigned long> RequestsOf(const Strings& args) {
    std::vector<unsigned long> requests;
    io_.onRequest = [&](unsigned long request) { requests.push_back(request); };
    const Result result = Ctl(args);
    io_.onRequest = nullptr;
    EXPECT_EQ(result.status, 0) << result.err;
    return requests;
  }
};

TEST_F(RealCardFailureTest, AVolumeTheCardRefusesFailsTheCommand) {
  Node("radio0").controls[V4L2_CID_AUDIO_VOLUME].setError = EIO;
  const Result result = Ctl({"play", "volume", "5"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tvfm-ctl: volume: tv: the volume was not set to level 5 (" + roots_.dev +
                            "/radio0: Input/output error)\n");
  EXPECT_EQ(Node("radio0").controls[V4L2_CID_AUDIO_VOLUME].value, 80);
}

TEST_F(RealCardFailureTest, AFrequencyRequestThatFailsEndsTheSearchThere) {
  // The sixth request of the search is 104.0 MHz, a station.
  int frequencies = 0;
  io_.onRequest = [&](unsigned long request) {
    if (request == VIDIOC_S_FREQUENCY && ++frequencies == 7) Node("radio0").ioctlError = EIO;
  };
  const Result result = Ctl({"play", "seek", "up"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tvfm-ctl: seek: tv: the device failed at 104.00 MHz (" + roots_.dev +
                            "/radio0: Input/output error)\n");
}

// Wherever the card goes, from its first request after the listing to the last command's end,
// the run fails and its last line names the node and why.
TEST_F(RealCardFailureTest, ACardThatGoesFailsEveryCommand) {
  for (const Strings& args :
       {Strings{"play", "scan"}, Strings{"play", "seek", "down"}, Strings{"play", "signal"},
        Strings{"play", "volume", "4"}, Strings{"play", "stop"}, Strings{"play", "tune", "90"},
        Strings{"select"}}) {
    SCOPED_TRACE(args.back());
    const std::map<std::string, FakeNode> pristine = io_.nodes;
    const std::vector<unsigned long> requests = RequestsOf(args);
    // The listing asks each node once before. Each command ends by asking the card whether it
    // is still there, unless its last request has just been answered. After the last command
    // the graph's release mutes a receiver left sounding: that request follows the result.
    std::size_t last = requests.size();
    if (args.front() == "play" && args.back() != "stop") {
      ASSERT_EQ(requests.back(), VIDIOC_S_CTRL);
      --last;
    }
    for (std::size_t gone = 3; gone <= last; ++gone) {
      SCOPED_TRACE("gone at request " + std::to_string(gone));
      std::size_t made = 0;
      io_.onRequest = [&](unsigned long) {
        if (++made == gone) Unplug();
      };
      const Result result = Ctl(args);
      io_.onRequest = nullptr;
      io_.nodes = pristine;
      EXPECT_EQ(result.status, 1);
      const std::string lastLine =
          result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1);
      EXPECT_NE(lastLine.find(roots_.dev + "/"), std::string::npos) << result.err;
      EXPECT_NE(lastLine.find(": No such device)\n"), std::string::npos) << result.err;
    }
  }
}

// The wait asks the card now and then whether it is still there, and ends when it is not.
TEST_F(RealCardFailureTest, PlayWaitEndsWhenTheCardGoes) {
  std::size_t asked = 0;
  for (const unsigned long request : RequestsOf({"play"})) asked += request == VIDIOC_QUERYCAP;
  io_.onRequest = [&](unsigned long request) {
    if (request == VIDIOC_QUERYCAP && asked-- == 0) Unplug();
  };
  const Result result = Ctl({"play", "--wait"});
  io_.onRequest = nullptr;
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "frequency: 103.40\nvolume: 8\nsignal: 0\n");
  EXPECT_EQ(result.err, "tvfm-ctl: play: tv: the device stopped answering while playing (" +
                            roots_.dev + "/video0: No such device)\n");
}

}  // namespace
