// The unchanged component on cards that the V4L2 source finds in a fake tree.
#include <chrono>
#include <thread>

#include "platform/com/object.h"
#include "v4l2_fixture.h"

namespace {

constexpr std::uint32_t kRadio = V4L2_CAP_RADIO | V4L2_CAP_TUNER;

// Tests set fields of the fake nodes in io_ to make the driver fail, and read them back to see
// what the component sent.
class V4l2GraphTest : public V4l2Test {
 protected:
  // Forgets the cards, the list and the component: for the next case of a table.
  void Restart() {
    // The component goes first: releasing its graph still uses the fake nodes it has open, so they
    // must exist until then.
    tuner_ = std::make_unique<TDSTVTuner>();
    devices_.Clear();
    io_.nodes.clear();
    std::filesystem::remove_all(root_ / "sys/class/video4linux");
  }

  // Both nodes carry the same card name. The name and capabilities in radio are overwritten, so
  // callers choose only the rest, such as the range or the controls.
  void AddCard(FakeNode radio = {}) {
    AddNode("video0", {.card = "tv"});
    radio.card = "tv";
    radio.caps = kRadio;
    AddNode("radio0", radio);
  }
  // A failed assertion here leaves only this helper; the test that called it is marked as failed
  // but goes on.
  void SelectAndPlay() {
    ASSERT_NO_FATAL_FAILURE(SelectWithGraph());
    ASSERT_TRUE(tuner_->Play());
  }
  // What the first card's moniker says of its last failure, which it forgets then.
  std::string LastError() {
    const auto device = platform::QueryQuietly<platform::IDeviceError>(
        platform::ComPtr<platform::IMoniker>(devices_.Moniker(0)));
    std::string text;
    if (device) device->TakeLastError(&text);
    return text;
  }
  std::int32_t Control(std::uint32_t id) { return Node("radio0").controls.at(id).value; }
};

TEST_F(V4l2GraphTest, PlayClaimsTheReceiverAndTunesIt) {
  AddCard();
  SelectWithGraph();
  EXPECT_EQ(tuner_->DeviceName(), "tv");
  EXPECT_EQ(Node("radio0").recordHolder, -1) << "TV mode, which ends the build, gives it back";
  EXPECT_EQ(io_.OpenCount(), 2u) << "the video node and the radio node stay open";

  ASSERT_TRUE(tuner_->Play());
  EXPECT_GE(Node("radio0").recordHolder, 0);
  EXPECT_EQ(Node("radio0").frequency, 1'654'400u);  // 103.4 MHz in 62.5 Hz
  tuner_->SetFrequency(104.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
  EXPECT_TRUE(tuner_->Stop());
}

TEST_F(V4l2GraphTest, SendsTheFrequencyInTheUnitsTheTunerDeclares) {
  struct Case {
    std::uint32_t capability, low, high, expected;
  };
  // 104 MHz in each unit: 62.5 Hz with CAP_LOW gives 104 * 16000 = 1,664,000; 1 Hz with CAP_1HZ
  // gives 104,000,000; with neither flag the unit is 62.5 kHz, so 104 * 16 = 1664. The limits use
  // the same unit.
  const Case cases[] = {
      {V4L2_TUNER_CAP_LOW, 64 * 16000, 108 * 16000, 1'664'000},
      {V4L2_TUNER_CAP_1HZ, 64'000'000, 108'000'000, 104'000'000},
      {V4L2_TUNER_CAP_STEREO, 64 * 16, 108 * 16, 1664},
  };
  for (const Case& c : cases) {
    Restart();
    AddCard({.capability = c.capability, .low = c.low, .high = c.high});
    SelectAndPlay();
    tuner_->SetFrequency(104.0L);
    EXPECT_EQ(Node("radio0").frequency, c.expected) << c.capability;
  }
}

TEST_F(V4l2GraphTest, RefusesAFrequencyOutsideTheRangeUntilTheNextGoodTune) {
  AddCard();
  SelectAndPlay();
  tuner_->SetFrequency(108.0L);
  ASSERT_EQ(tuner_->GetSignalStrength(), 3);
  const int sent = Node("radio0").setFrequencies;

  tuner_->SetFrequency(108.1L);  // the driver would clamp it onto the station at 108
  EXPECT_EQ(Node("radio0").setFrequencies, sent);
  // The driver still stands at 108, a station at full strength, so 0 shows that the refusal is
  // remembered and the old station is not reported.
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
  tuner_->SetFrequency(63.9L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);

  // The lower limit belongs to the range, as 108.0 does at the top, and a tune that is accepted
  // ends the refusal.
  tuner_->SetFrequency(64.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
}

TEST_F(V4l2GraphTest, FailuresGiveTheStepsMessage) {
  struct Case {
    const char* what;
    bool radio;
    int videoOpenError;
    bool radioHeld;
    const char* message;
    std::string reason;  // the card's last error, after the dev root
  };
  const Case cases[] = {
      {"a webcam", false, 0, false, "Can not get interface IID_IAMTVTuner", ""},
      {"a busy video node", true, EBUSY, false, "Mistake binding to object.",
       "/video0: Device or resource busy"},
      {"a vanished video node", true, ENODEV, false, "Mistake binding to object.",
       "/video0: No such device"},
      {"a video node the user may not open", true, EACCES, false, "Mistake binding to object.",
       "/video0: Permission denied"},
      {"a receiver that another program holds", true, 0, true, "Can not set FM mode.",
       "/radio0: Device or resource busy"},
  };
  for (const Case& c : cases) {
    Restart();
    AddNode("video0", {.card = "tv"});
    if (c.radio) AddNode("radio0", {.card = "tv", .caps = kRadio});
    // The listing opens nodes too, so the faults are set only after it; otherwise the selection
    // might not reach the step under test.
    EnumerateTuners(devices_.list);
    Node("video0").openError = c.videoOpenError;  // busy or gone since it was listed
    if (c.radioHeld) Node("radio0").recordHolder = 99;
    tuner_->SetDevice(devices_.Moniker(0));
    EXPECT_EQ(tuner_->CurrentState(), TDSTVTuner::State::DeviceWithoutGraph) << c.what;
    EXPECT_EQ(tuner_->ErrorMessage(), c.message) << c.what;
    // The webcam fails for want of an interface and not through a system call, so it alone leaves
    // no last error.
    EXPECT_EQ(LastError(), c.reason.empty() ? "" : roots_.dev + c.reason) << c.what;
  }
}

TEST_F(V4l2GraphTest, AnUnpluggedCardFailsWithoutCrashing) {
  AddCard();
  SelectAndPlay();
  Node("video0").ioctlError = ENODEV;
  Node("radio0").ioctlError = ENODEV;
  tuner_->SetFrequency(104.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
  EXPECT_FALSE(tuner_->Seek(true));
  EXPECT_FALSE(tuner_->Play());
}

TEST_F(V4l2GraphTest, TheLastErrorIsTakenOnce) {
  AddCard();
  SelectAndPlay();
  Node("radio0").ioctlError = EIO;
  tuner_->SetFrequency(104.0L);
  EXPECT_EQ(LastError(), roots_.dev + "/radio0: Input/output error");
  // LastError queries the moniker anew each time, so an empty answer means that the device itself
  // dropped the error when it was first taken.
  EXPECT_EQ(LastError(), "");
}

TEST_F(V4l2GraphTest, TheRadioNodeOpensOnceFromTheBuildToTheRelease) {
  AddCard();
  Select();
  const int opens = Node("radio0").opens;  // the listing's, and the build's
  ASSERT_TRUE(tuner_->Play());
  ASSERT_TRUE(tuner_->Stop());
  ASSERT_TRUE(tuner_->Play());
  EXPECT_EQ(Node("radio0").opens, opens);
  tuner_->SetDevice(nullptr);
  EXPECT_EQ(io_.OpenCount(), 0u);
}

TEST_F(V4l2GraphTest, EachControlIsQueriedOnceAndSetOnlyWhenItChanges) {
  AddCard({.controls = AudioControls()});
  SelectAndPlay();
  // One query for the volume and one for the mute; the same total at the end shows that later
  // changes reuse the answers.
  EXPECT_EQ(io_.Count(VIDIOC_QUERYCTRL), 2u);
  tuner_->SetVolume(12);
  const std::size_t sets = io_.Count(VIDIOC_S_CTRL);
  tuner_->SetVolume(12);
  EXPECT_EQ(io_.Count(VIDIOC_S_CTRL), sets);

  // Muted, a search try is one frequency request and one status read, nothing more.
  tuner_->SetVolume(0);
  tuner_->SetFrequency(103.4L);
  const std::size_t before = io_.Count(VIDIOC_S_FREQUENCY) + io_.Count(VIDIOC_G_TUNER);
  const std::size_t all = io_.Count(VIDIOC_QUERYCTRL) + io_.Count(VIDIOC_S_CTRL) + before;
  ASSERT_TRUE(tuner_->Seek(true));
  const std::size_t after = io_.Count(VIDIOC_S_FREQUENCY) + io_.Count(VIDIOC_G_TUNER);
  EXPECT_EQ(after - before, 12u) << "six tries, 103.5 to 104.0";
  // Adding before subtracting keeps the unsigned total from wrapping. Six tries at two requests
  // each make 12, so a single control request during the search would give 13.
  EXPECT_EQ(io_.Count(VIDIOC_QUERYCTRL) + io_.Count(VIDIOC_S_CTRL) + after - all, 12u);
  EXPECT_EQ(io_.Count(VIDIOC_QUERYCTRL), 2u);
}

// tvfm-ctl's scan reads each station's signal again right after the search stopped on it.
TEST_F(V4l2GraphTest, ASignalReadRightAfterAnotherAtOneFrequencyIsThatReading) {
  AddCard();
  SelectAndPlay();
  tuner_->SetFrequency(104.0L);
  const std::size_t reads = io_.Count(VIDIOC_G_TUNER);
  // The pair has to run without a pause: a reading is reused only for a short time, which the 20
  // ms below outlast.
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
  EXPECT_EQ(io_.Count(VIDIOC_G_TUNER), reads + 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
  EXPECT_EQ(io_.Count(VIDIOC_G_TUNER), reads + 2) << "a reading goes stale";
  tuner_->SetFrequency(104.1L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
  EXPECT_EQ(io_.Count(VIDIOC_G_TUNER), reads + 3) << "a new frequency is read afresh";
}

TEST_F(V4l2GraphTest, TheVolumeStartsAtTheCardsVolumeControl) {
  struct Case {
    std::int32_t control;
    std::int32_t level;
  };
  // The scale is not linear: the control's 100 is level 16, but 80 is level 8, where a straight
  // line would give 80 * 16 / 100 = 12.8.
  const Case cases[] = {{80, 8}, {100, 16}, {95, 11}, {0, 0}};
  for (const Case& c : cases) {
    Restart();
    auto controls = AudioControls();
    controls[V4L2_CID_AUDIO_VOLUME].value = c.control;
    AddCard({.controls = controls});
    SelectAndPlay();
    EXPECT_EQ(tuner_->GetVolume(), c.level) << c.control;
    EXPECT_EQ(Control(V4L2_CID_AUDIO_VOLUME), c.control) << "nothing was set yet";
  }
}

// The card's sound goes out by cable: only the receiver's mute silences it.
TEST_F(V4l2GraphTest, TheReceiverSoundsOnlyWhileTheGraphRuns) {
  AddCard({.controls = AudioControls()});
  Select();
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 1) << "built, not running";
  // The mute is off only while two conditions hold together, a running graph and a level above 0;
  // the steps below take each away and bring it back.
  ASSERT_TRUE(tuner_->Play());
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 0);
  ASSERT_TRUE(tuner_->Stop());
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 1);
  tuner_->SetVolume(12);
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 1) << "a volume change while stopped stays silent";
  ASSERT_TRUE(tuner_->Play());
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 0);
  tuner_->SetVolume(0);
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 1) << "level 0 is silence";
  EXPECT_EQ(Control(V4L2_CID_AUDIO_VOLUME), 0);
  tuner_->SetVolume(16);
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 0);
  EXPECT_EQ(Control(V4L2_CID_AUDIO_VOLUME), 100);
  tuner_.reset();
  EXPECT_EQ(Control(V4L2_CID_AUDIO_MUTE), 1) << "released while running";
}

TEST_F(V4l2GraphTest, AMuteControlThatFailsIsTheLastErrorNotAFailedPlay) {
  AddCard({.controls = AudioControls()});
  Select();
  // Set after the build, so that the request which fails is the unmute in Play. The failure then
  // waits on the card's moniker.
  Node("radio0").controls[V4L2_CID_AUDIO_MUTE].setError = EBUSY;
  EXPECT_TRUE(tuner_->Play());
  EXPECT_EQ(LastError(), roots_.dev + "/radio0: Device or resource busy");
}

// The moniker's presence check does not ask a card again that has just answered its last
// request; it asks when nothing was answered since the last check, or when the last request
// failed, and a card that has gone then fails it, named.
TEST_F(V4l2GraphTest, ThePresenceCheckAsksOnlyWhatTheCardHasNotJustSaid) {
  AddCard({.controls = AudioControls()});
  SelectAndPlay();
  const auto device = platform::QueryQuietly<platform::IDeviceError>(
      platform::ComPtr<platform::IMoniker>(devices_.Moniker(0)));
  ASSERT_TRUE(device);
  std::vector<unsigned long> requests;
  io_.onRequest = [&](unsigned long request) { requests.push_back(request); };
  const auto check = [&] {
    requests.clear();
    return device->CheckPresent();
  };
  const std::vector<unsigned long> asked{VIDIOC_QUERYCAP};

  EXPECT_EQ(tuner_->GetSignalStrength(), 0);  // answered
  EXPECT_EQ(check(), platform::S_OK);
  EXPECT_EQ(requests, std::vector<unsigned long>{}) << "the status read has just answered";
  EXPECT_EQ(check(), platform::S_OK);
  EXPECT_EQ(requests, asked) << "nothing answered since the last check";
  EXPECT_EQ(check(), platform::S_OK);
  EXPECT_EQ(requests, asked) << "the check's own answer counts for no later check";

  // A new frequency sends the next signal read to the driver; a reused reading would never meet
  // the error set below.
  tuner_->SetFrequency(104.0L);
  Node("radio0").ioctlError = EINVAL;
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);  // refused
  Node("radio0").ioctlError = 0;
  EXPECT_EQ(check(), platform::S_OK);
  EXPECT_EQ(requests, asked) << "the last request failed";

  // This tune is answered and the next one fails: an earlier answer since the last check does not
  // spare the question, as the latest request decides.
  tuner_->SetFrequency(95.0L);
  Node("video0").ioctlError = ENODEV;
  Node("radio0").ioctlError = ENODEV;
  tuner_->SetFrequency(96.0L);  // fails: the card has gone
  EXPECT_TRUE(platform::Failed(check()));
  EXPECT_EQ(requests, asked);
  // The one request went to the video node, whose failure has taken the place of the radio node's
  // from the tune to 96 MHz.
  EXPECT_EQ(LastError(), roots_.dev + "/video0: No such device");
  // The hook refers to the local requests, while the component outlives this body and can still
  // send requests when it is released, so the hook must be removed here.
  io_.onRequest = nullptr;
}

TEST_F(V4l2GraphTest, ARadioOnlyDevicePlays) {
  // No video node exists here, so the graph is built on the radio node alone and the device takes
  // its name from it.
  AddNode("radio0", {.card = "stick", .busInfo = "usb-1", .caps = kRadio});
  SelectAndPlay();
  EXPECT_EQ(tuner_->DeviceName(), "stick");
  tuner_->SetFrequency(95.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
}

}  // namespace
