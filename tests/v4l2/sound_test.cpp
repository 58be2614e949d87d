// The sound of a V4L2 card: its ALSA capture device found in sysfs, the loop renderer's
// volume and gain, and what the graph does with them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/object.h"
#include "platform/sound/gain.h"
#include "platform/v4l2/loop_renderer.h"
#include "platform/v4l2/sound_card.h"
#include "tuner/volume_levels.h"
#include "v4l2_fixture.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(TVFM_FIXTURES) / "sys";

v4l2::CardInfo CardOn(const std::string& device) {
  v4l2::NodeInfo node;
  node.name = "video0";
  if (!device.empty()) node.parent = fs::canonical(kFixture / "devices" / device).string();
  return {"tv", node, std::nullopt, {}};
}

TEST(SoundCard, IsTheCaptureDeviceOfTheSoundCardOnTheNodesDevice) {
  const struct {
    const char* device;
    const char* expected;
  } cases[] = {
      {"pci0000:00/0000:00:05.0", "hw:1,1"},  // the lowest capture PCM, past a playback one
      {"pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0", "hw:2,0"},  // another interface of the stick
      {"pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0", ""},        // another stick's interface
      {"pci0000:00/0000:00:06.0", ""},                         // a sound card that only plays
      {"pci0000:00", ""},                                      // no sound card of its own
      {"", ""},                                                // a node without a sysfs device
  };
  const v4l2::Roots roots{kFixture.string(), "/dev"};
  for (const auto& c : cases) {
    EXPECT_EQ(v4l2::FindSoundCapture(roots, CardOn(c.device)), c.expected) << c.device;
  }
  EXPECT_EQ(v4l2::FindSoundCapture({"/nonexistent", "/dev"}, CardOn("pci0000:00/0000:00:05.0")),
            "");
}

// The card's own capture device is looked for only where the environment names none.
// As the listing leaves a node with bus_info: no parent resolved, only its sysfs entry, whose
// device link leads to the card.
TEST(SoundCard, IsFoundFromTheNodesSysfsEntryAsListed) {
  const fs::path entry = fs::temp_directory_path() / ("tvfm-sound-" + std::to_string(::getpid()));
  fs::remove_all(entry);
  fs::create_directories(entry);
  fs::create_directory_symlink(kFixture / "devices/pci0000:00/0000:00:05.0", entry / "device");
  v4l2::CardInfo card = CardOn("");
  card.video->sysEntry = entry.string();
  EXPECT_EQ(v4l2::FindSoundCapture({kFixture.string(), "/dev"}, card), "hw:1,1");
  fs::remove_all(entry);
}

TEST(SoundCard, TheEnvironmentNamesTheDevices) {
  const struct {
    const char* capture;  // null: unset
    const char* playback;
    v4l2::SoundRoute expected;
    int lookups;
  } cases[] = {
      {nullptr, nullptr, {"hw:1,1", "default"}, 1},
      {"plughw:CARD=Line,DEV=0", "hdmi:0", {"plughw:CARD=Line,DEV=0", "hdmi:0"}, 0},
      {"", "", {"", "default"}, 0},  // an empty capture turns the loop off
  };
  for (const auto& c : cases) {
    c.capture ? ::setenv("TVFM_ALSA_CAPTURE", c.capture, 1) : ::unsetenv("TVFM_ALSA_CAPTURE");
    c.playback ? ::setenv("TVFM_ALSA_PLAYBACK", c.playback, 1) : ::unsetenv("TVFM_ALSA_PLAYBACK");
    int lookups = 0;
    const v4l2::SoundRoute route = v4l2::ChooseRoute([&] {
      ++lookups;
      return std::string("hw:1,1");
    });
    EXPECT_EQ(route.capture, c.expected.capture);
    EXPECT_EQ(route.playback, c.expected.playback);
    EXPECT_EQ(lookups, c.lookups);
  }
  ::unsetenv("TVFM_ALSA_CAPTURE");
  ::unsetenv("TVFM_ALSA_PLAYBACK");
}

TEST(Gain, HundredthsOfADecibelToAnAmplitudeFactor) {
  const struct {
    LONG volume;
    double factor;
  } cases[] = {
      {0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-6000, 0.001}, {-9999, 1.00115e-5}, {-10000, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(sound::GainFactor(c.volume), c.factor, c.factor * 1e-5) << c.volume;
  }
  // As close as the maths library's power comes, over the whole range: that rounds its exponent
  // volume / 2000 first, which alone moves the power by up to about 1e-15 of itself.
  for (LONG volume = -9999; volume <= 0; volume += 7) {
    const double exact = std::pow(10.0, volume / 2000.0);
    ASSERT_NEAR(sound::GainFactor(volume), exact, exact * 4e-15) << volume;
  }
}

TEST(Gain, ScalesRoundingAndSaturating) {
  std::int16_t samples[] = {1000, -1000, 3, 32767, -32768};
  sound::ApplyGain(samples, 5, 0.5);
  EXPECT_EQ(std::vector<std::int16_t>(samples, samples + 5),
            (std::vector<std::int16_t>{500, -500, 2, 16384, -16384}));
  sound::ApplyGain(samples, 5, 4.0);
  EXPECT_EQ(std::vector<std::int16_t>(samples, samples + 5),
            (std::vector<std::int16_t>{2000, -2000, 8, 32767, -32768}));
  sound::ApplyGain(samples, 5, 0.0);
  EXPECT_EQ(std::vector<std::int16_t>(samples, samples + 5), std::vector<std::int16_t>(5, 0));
}

TEST(LoopRenderer, GivesBackExactlyTheVolumeLastPut) {
  const ComPtr<IBaseFilter> renderer =
      v4l2::MakeLoopRenderer({"hw:99,0", "default"}, std::make_shared<v4l2::LastError>());
  const auto audio = QueryQuietly<IBasicAudio>(renderer);
  ASSERT_TRUE(audio);
  LONG volume = 1;
  ASSERT_EQ(audio->get_Volume(&volume), S_OK);
  EXPECT_EQ(volume, 0);
  for (const std::int32_t level : VolumeLevels) {
    ASSERT_EQ(audio->put_Volume(level), S_OK);
    ASSERT_EQ(audio->get_Volume(&volume), S_OK);
    EXPECT_EQ(volume, level);
  }
  EXPECT_EQ(audio->put_Volume(1), E_INVALIDARG);
  EXPECT_EQ(audio->put_Volume(-10001), E_INVALIDARG);
  audio->get_Volume(&volume);
  EXPECT_EQ(volume, 0) << "a refused value changes nothing";
}

// Whether ALSA's library is mapped into this process.
bool AlsaLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/libasound.so") != std::string::npos) return true;
  }
  return false;
}

// A card in a fake tree, with or without a sound card beside its nodes.
class SoundGraphTest : public V4l2Test {
 protected:
  void SetUp() override {
    V4l2Test::SetUp();
    AddNode("video0", {.card = "tv"});
    AddNode("radio0", {.card = "tv", .caps = V4L2_CAP_RADIO | V4L2_CAP_TUNER});
  }
  void TearDown() override {
    ::unsetenv("TVFM_ALSA_CAPTURE");
    ::unsetenv("TVFM_ALSA_PLAYBACK");
    V4l2Test::TearDown();
  }
  // ALSA's null devices stand in for the card's capture device and the speakers, until the
  // test ends.
  static void LoopThroughNullDevices() {
    ::setenv("TVFM_ALSA_CAPTURE", "null", 1);
    ::setenv("TVFM_ALSA_PLAYBACK", "null", 1);
  }
  // A sound card on the nodes' device whose capture PCM ALSA does not know.
  void AddSoundCard() {
    const fs::path card = root_ / "sys/devices/card/sound/card99";
    fs::create_directories(card / "pcmC99D0c");
    fs::create_directory_symlink("../..", card / "device");
    fs::create_directories(root_ / "sys/class/sound");
    fs::create_directory_symlink(card, root_ / "sys/class/sound/card99");
  }
};

TEST_F(SoundGraphTest, WithoutASoundCardTheCardPlaysAsBefore) {
  const bool loaded = AlsaLoaded();  // by the loop of an earlier test in the same process
  SelectWithGraph();
  EXPECT_TRUE(tuner_->Play());
  tuner_->SetVolume(12);
  EXPECT_EQ(tuner_->GetVolume(), 12);
  if (!loaded) {
    EXPECT_FALSE(AlsaLoaded()) << "ALSA is opened by the first sound loop only";
  }
}

// The loop's gain is the volume, and the receiver's mute follows the graph alone.
TEST_F(SoundGraphTest, ALoopedReceiverIsUnmutedWhileRunningAndMutedAfter) {
  LoopThroughNullDevices();
  auto& controls = Node("radio0").controls = AudioControls();
  SelectWithGraph();
  ASSERT_TRUE(tuner_->Play());
  EXPECT_TRUE(AlsaLoaded());
  EXPECT_EQ(controls[V4L2_CID_AUDIO_MUTE].value, 0);
  tuner_->SetVolume(0);
  EXPECT_EQ(controls[V4L2_CID_AUDIO_MUTE].value, 0) << "level 0 is the loop's silence";
  EXPECT_EQ(controls[V4L2_CID_AUDIO_VOLUME].value, 80) << "the receiver's volume is left alone";
  EXPECT_TRUE(tuner_->Stop());
  EXPECT_EQ(controls[V4L2_CID_AUDIO_MUTE].value, 1);
  EXPECT_TRUE(tuner_->Play());
  EXPECT_EQ(controls[V4L2_CID_AUDIO_MUTE].value, 0);
  tuner_.reset();
  EXPECT_EQ(controls[V4L2_CID_AUDIO_MUTE].value, 1);
}

// The loop is the program's, and ends with it: such a card cannot be left playing.
TEST_F(SoundGraphTest, ALoopedReceiverCannotBeLeftPlaying) {
  LoopThroughNullDevices();
  auto& controls = Node("radio0").controls = AudioControls();
  SelectWithGraph();
  ASSERT_TRUE(tuner_->Play());
  const auto keep = platform::QueryQuietly<platform::IKeepPlaying>(
      platform::ComPtr<platform::IMoniker>(tuner_->Moniker()));
  ASSERT_TRUE(keep);
  EXPECT_EQ(keep->KeepPlayingAfterRelease(), platform::S_FALSE);
  tuner_.reset();
  EXPECT_EQ(controls[V4L2_CID_AUDIO_MUTE].value, 1);
}

TEST_F(SoundGraphTest, AMissingCaptureDeviceFailsPlayButNotTheVolume) {
  AddSoundCard();
  SelectWithGraph();
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(VolumeLevels.size()); ++level) {
    tuner_->SetVolume(level);
    EXPECT_EQ(tuner_->GetVolume(), level);
  }
  EXPECT_FALSE(tuner_->Play()) << "the loop renderer could not open hw:99,0";
  EXPECT_TRUE(tuner_->Stop());
}

}  // namespace
