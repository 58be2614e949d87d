// The unchanged component on cards that the V4L2 source finds in a fake tree.
#include "fake_tree.h"
#include "platform/call_log.h"
#include "platform/com.h"
#include "platform/devices.h"
#include "platform/object.h"
#include "platform/v4l2/v4l2.h"
#include "tuner/device_list.h"
#include "tuner/string_list.h"
#include "tuner/tdstvtuner.h"

namespace {

constexpr std::uint32_t kRadio = V4L2_CAP_RADIO | V4L2_CAP_TUNER;

class V4l2GraphTest : public FakeTreeTest {
 protected:
  void SetUp() override {
    FakeTreeTest::SetUp();
    platform::CoInitialize(nullptr);
    live_ = platform::LiveObjects();
    handle_ = v4l2::RegisterSource(io_, roots_);
  }
  void TearDown() override {
    tuner_.reset();
    for (const auto& item : list_.Items()) delete item.entry;
    platform::UnregisterDeviceSource(handle_);
    platform::CoUninitialize();
    EXPECT_EQ(platform::LiveObjects(), live_);
    EXPECT_EQ(io_.OpenCount(), 0u) << "a node was left open";
    FakeTreeTest::TearDown();
  }

  // Forgets the cards, the list and the component: for the next case of a table.
  void Restart() {
    tuner_ = std::make_unique<TDSTVTuner>();
    for (const auto& item : list_.Items()) delete item.entry;
    list_ = TStringList();
    io_.nodes.clear();
    std::filesystem::remove_all(root_ / "sys/class/video4linux");
  }

  void AddCard(FakeNode radio = {}) {
    AddNode("video0", {.card = "tv"});
    radio.card = "tv";
    radio.caps = kRadio;
    AddNode("radio0", radio);
  }
  // Lists the devices and selects the first.
  void Select() {
    EnumerateTuners(list_);
    ASSERT_FALSE(list_.Items().empty());
    tuner_->SetDevice(list_.Items()[0].entry->moniker.Get());
  }
  void SelectAndPlay() {
    Select();
    ASSERT_EQ(tuner_->CurrentState(), TDSTVTuner::State::DeviceWithGraph) << tuner_->ErrorMessage();
    ASSERT_TRUE(tuner_->Play());
  }

  TStringList list_;
  std::unique_ptr<TDSTVTuner> tuner_ = std::make_unique<TDSTVTuner>();
  long live_ = 0;
  int handle_ = 0;
};

TEST_F(V4l2GraphTest, PlayClaimsTheReceiverAndTunesIt) {
  AddCard();
  Select();
  ASSERT_EQ(tuner_->CurrentState(), TDSTVTuner::State::DeviceWithGraph) << tuner_->ErrorMessage();
  EXPECT_EQ(tuner_->DeviceName(), "tv");
  EXPECT_EQ(Node("radio0").recordHolder, -1) << "TV mode, which ends the build, gives it back";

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
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
  tuner_->SetFrequency(63.9L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);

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
  };
  const Case cases[] = {
      {"a webcam", false, 0, false, "Can not get interface IID_IAMTVTuner"},
      {"a busy video node", true, EBUSY, false, "Mistake binding to object."},
      {"a vanished video node", true, ENODEV, false, "Mistake binding to object."},
      {"a receiver that another program holds", true, 0, true, "Can not set FM mode."},
  };
  for (const Case& c : cases) {
    Restart();
    AddNode("video0", {.card = "tv"});
    if (c.radio) AddNode("radio0", {.card = "tv", .caps = kRadio});
    EnumerateTuners(list_);
    Node("video0").openError = c.videoOpenError;  // busy or gone since it was listed
    if (c.radioHeld) Node("radio0").recordHolder = 99;
    tuner_->SetDevice(list_.Items().at(0).entry->moniker.Get());
    EXPECT_EQ(tuner_->CurrentState(), TDSTVTuner::State::DeviceWithoutGraph) << c.what;
    EXPECT_EQ(tuner_->ErrorMessage(), c.message) << c.what;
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

TEST_F(V4l2GraphTest, ARadioOnlyDevicePlays) {
  AddNode("radio0", {.card = "stick", .busInfo = "usb-1", .caps = kRadio});
  SelectAndPlay();
  EXPECT_EQ(tuner_->DeviceName(), "stick");
  tuner_->SetFrequency(95.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
}

}  // namespace
