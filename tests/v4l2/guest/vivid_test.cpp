// Runs inside the virtual machine, on the kernel's vivid driver loaded with two cards that
// each have one video capture node and one FM receiver (scripts/vm-test).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "display/frequency_text.h"
#include "platform/calls/call_log.h"
#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/nodes.h"
#include "platform/v4l2/v4l2.h"
#include "real_devices_suite.h"
#include "tuned_frequency.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

using namespace platform;

namespace {

constexpr std::uint32_t kUnitsPerMHz = 16000;  // vivid's receiver counts in 62.5 Hz

// What the driver holds, read through a node of our own.
class RadioProbe {
 public:
  explicit RadioProbe(const std::string& path) : fd_(::open(path.c_str(), O_RDWR)) {}
  ~RadioProbe() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool IsOpen() const { return fd_ >= 0; }
  std::uint32_t Frequency() const {
    v4l2_frequency frequency;
    std::memset(&frequency, 0, sizeof frequency);
    frequency.type = V4L2_TUNER_RADIO;
    return ::ioctl(fd_, VIDIOC_G_FREQUENCY, &frequency) == 0 ? frequency.frequency : 0;
  }
  bool SetFrequency(std::uint32_t units) const {
    v4l2_frequency frequency;
    std::memset(&frequency, 0, sizeof frequency);
    frequency.type = V4L2_TUNER_RADIO;
    frequency.frequency = units;
    return ::ioctl(fd_, VIDIOC_S_FREQUENCY, &frequency) == 0;
  }
  // Whether another handle holds the receiver for itself. The probe gives up any claim of
  // its own at once.
  // V4L2_CID_AUDIO_MUTE, or -1 without it.
  int Muted() const {
    v4l2_control control;
    std::memset(&control, 0, sizeof control);
    control.id = V4L2_CID_AUDIO_MUTE;
    return ::ioctl(fd_, VIDIOC_G_CTRL, &control) == 0 ? control.value : -1;
  }
  bool Claimed() const {
    enum v4l2_priority priority = V4L2_PRIORITY_RECORD;
    if (::ioctl(fd_, VIDIOC_S_PRIORITY, &priority) == 0) {
      priority = V4L2_PRIORITY_DEFAULT;
      ::ioctl(fd_, VIDIOC_S_PRIORITY, &priority);
      return false;
    }
    return errno == EBUSY;
  }

 private:
  int fd_;
};

// One frequency request as the receiver took it: the hertz sent, whether the request
// succeeded and the frequency the driver held right after.
struct Try {
  std::uint32_t hz;
  bool accepted;
  std::uint32_t driverUnits;
};

class Vivid : public RealDevicesSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RealDevicesSuite::SetUp());
    cards_ = v4l2::GroupCards(v4l2::ListNodes(v4l2::SystemIo(), {}));
    ASSERT_FALSE(cards_.empty());
    ASSERT_TRUE(cards_[0].radio);
    probe_ = std::make_unique<RadioProbe>(cards_[0].radio->path);
    ASSERT_TRUE(probe_->IsOpen());
  }
  void TearDown() override {
    CallLog::Instance().SetObserver(nullptr);
    RealDevicesSuite::TearDown();
  }

  // Selects the first card and plays it, recording every frequency request from then on.
  void Play() {
    ASSERT_NO_FATAL_FAILURE(SelectWithGraph());
    ASSERT_TRUE(tuner_->Play());
    CallLog::Instance().SetObserver([this](const CallRecord& record) {
      if (const auto hz = TunedHz(record)) {
        tries_.push_back({*hz, Succeeded(record.result), probe_->Frequency()});
      }
    });
  }

  // The tries that the driver took, each as sent: hertz to its 62.5 Hz units.
  void ExpectEachAcceptedTryReadsBack() const {
    for (const Try& t : tries_) {
      if (t.accepted) {
        EXPECT_EQ(t.driverUnits, std::uint64_t{t.hz} * 16 / 1000) << t.hz;
      }
    }
  }

  std::vector<v4l2::CardInfo> cards_;
  std::unique_ptr<RadioProbe> probe_;
  std::vector<Try> tries_;
};

TEST_F(Vivid, ListsBothCardsUnderTheirNames) {
  EXPECT_EQ(devices_.Texts(), (std::vector<std::string>{"vivid", "vivid-1"}));
}

TEST_F(Vivid, BuildsTheGraphAndPlaysWithTheRadioClaimedInFmMode) {
  SelectWithGraph();
  EXPECT_EQ(tuner_->ErrorMessage(), "");
  EXPECT_EQ(tuner_->DeviceName(), "vivid");
  EXPECT_FALSE(probe_->Claimed()) << "the graph ends in TV mode, which gives the radio back";

  ASSERT_TRUE(tuner_->Play());
  EXPECT_TRUE(probe_->Claimed());
  EXPECT_EQ(probe_->Frequency(), 1034 * kUnitsPerMHz / 10);
  EXPECT_TRUE(tuner_->Stop());
}

TEST_F(Vivid, TheReceiverIsMutedUnlessTheGraphRuns) {
  tuner_->SetDevice(devices_.Moniker(0));
  EXPECT_EQ(probe_->Muted(), 1) << "built, not running";
  ASSERT_TRUE(tuner_->Play());
  EXPECT_EQ(probe_->Muted(), 0);
  ASSERT_TRUE(tuner_->Stop());
  EXPECT_EQ(probe_->Muted(), 1);
  ASSERT_TRUE(tuner_->Play());
  EXPECT_EQ(probe_->Muted(), 0);
}

TEST_F(Vivid, ReleasingTheGraphMutesTheReceiverAndPlayUnmutesIt) {
  Play();
  EXPECT_EQ(probe_->Muted(), 0);
  tuner_.reset();
  EXPECT_EQ(probe_->Muted(), 1);
  tuner_ = std::make_unique<TDSTVTuner>();
  Play();
  EXPECT_EQ(probe_->Muted(), 0);
}

TEST_F(Vivid, SearchUpFrom103_4StopsAtTheStationAt104) {
  Play();
  tuner_->SetFrequency(103.4L);
  tries_.clear();
  ASSERT_TRUE(tuner_->Seek(true));
  EXPECT_EQ(tries_.size(), 6u);
  EXPECT_EQ(FrequencyText(tuner_->Frequency(), "."), "104.00");
  EXPECT_EQ(probe_->Frequency(), 104 * kUnitsPerMHz);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
  ExpectEachAcceptedTryReadsBack();
}

TEST_F(Vivid, SearchUpFrom107_5FindsTheStationAtTheBandTop) {
  Play();
  tuner_->SetFrequency(107.5L);
  ASSERT_TRUE(tuner_->Seek(true));
  EXPECT_EQ(FrequencyText(tuner_->Frequency(), "."), "108.00");
  EXPECT_EQ(probe_->Frequency(), 108 * kUnitsPerMHz);
  ExpectEachAcceptedTryReadsBack();
}

TEST_F(Vivid, SearchUpFrom108TakesNothingBeyondTheRangeForAStation) {
  Play();
  tuner_->SetFrequency(108.0L);
  tries_.clear();
  EXPECT_FALSE(tuner_->Seek(true));
  ASSERT_FALSE(tries_.empty());
  for (const Try& t : tries_) {
    EXPECT_FALSE(t.accepted) << t.hz;
    EXPECT_EQ(t.driverUnits, 108 * kUnitsPerMHz) << "the driver was not left to clamp " << t.hz;
  }
  EXPECT_GT(tuner_->Frequency(), 109.8L);  // the search ran to the end of its band
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
}

// vivid's signal falls linearly from 100 % on a station to 0 % at 50 kHz off it; under a
// quarter counts as no station.
TEST_F(Vivid, TheSignalCountsByQuarters) {
  Play();
  const std::pair<long double, std::int32_t> cases[] = {
      {103.96L, 0}, {103.97L, 1}, {103.99L, 3}, {104.0L, 3}, {104.02L, 2}};
  for (const auto& [mhz, level] : cases) {
    tuner_->SetFrequency(mhz);
    EXPECT_EQ(tuner_->GetSignalStrength(), level) << FrequencyText(mhz, ".");
  }
}

TEST_F(Vivid, StatusIsFullOnAStationAndNoneBetween) {
  Play();
  tuner_->SetFrequency(104.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 3);
  tuner_->SetFrequency(103.4L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
  ExpectEachAcceptedTryReadsBack();
}

// tvfm-ctl as a user runs it, from a shell: its status, standard output and standard error.
struct CtlRun {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const char* path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// as: a user to run it as, through su; empty: root, who may open the nodes. environment:
// assignments to put before the command.
CtlRun RunCtl(const std::string& arguments, const std::string& as = {},
              const std::string& environment = {}) {
  const std::string command =
      environment + (environment.empty() ? "" : " ") + "/tvfm-ctl " + arguments;
  const std::string line =
      (as.empty() ? command : "su " + as + " -c '" + command + "'") + " >/ctl.out 2>/ctl.err";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp("/ctl.out"), Slurp("/ctl.err")};
}

TEST_F(Vivid, TvfmCtlSeeksUpOnTheCardThatOwnsTheRadioNode) {
  const CtlRun run = RunCtl("-d /dev/radio0 play seek up");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("frequency: 104.00\nstation: found\n"), std::string::npos) << run.out;
  EXPECT_EQ(probe_->Frequency(), 104 * kUnitsPerMHz);
}

// A node is a character device: a link to it, or another spelling of its path, names it too.
TEST_F(Vivid, TvfmCtlChoosesTheCardByAnyPathToItsNode) {
  std::filesystem::remove("/radio-link");
  std::filesystem::create_symlink("/dev/radio1", "/radio-link");
  for (const char* path : {"/radio-link", "/dev/../dev/radio1"}) {
    const CtlRun run = RunCtl("-d " + std::string(path) + " select");
    EXPECT_EQ(run.status, 0) << path << ": " << run.err;
    EXPECT_EQ(run.out, "device: 1\tvivid-1\n") << path;
  }
  std::filesystem::remove("/radio-link");
  std::filesystem::create_symlink("/dev/radio0", "/radio-link");
  const CtlRun run = RunCtl("-d /radio-link play seek up");
  std::filesystem::remove("/radio-link");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(probe_->Frequency(), 104 * kUnitsPerMHz);
}

TEST_F(Vivid, TvfmCtlListsCardsByNodesAndBus) {
  const CtlRun run = RunCtl("list");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "0\tvivid\t/dev/video0,/dev/radio0\tplatform:vivid-000\n"
            "1\tvivid-1\t/dev/video1,/dev/radio1\tplatform:vivid-001\n");
}

TEST_F(Vivid, TvfmCtlSaysWhyAReceiverThatAnotherProgramHoldsFails) {
  const int holder = ::open("/dev/radio0", O_RDWR);
  ASSERT_GE(holder, 0);
  enum v4l2_priority priority = V4L2_PRIORITY_RECORD;
  ASSERT_EQ(::ioctl(holder, VIDIOC_S_PRIORITY, &priority), 0);
  const CtlRun run = RunCtl("-d /dev/radio0 play");
  ::close(holder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "tvfm-ctl: play: vivid: Can not set FM mode. (/dev/radio0: Device or resource "
            "busy)\n");
}

TEST_F(Vivid, TvfmCtlTracesTheIoctlsUnderTheCallsThatMadeThem) {
  const CtlRun run = RunCtl("--trace -d vivid play");
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* lines : {
           "IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56) -> S_OK [property 4 FREQUENCY, "
           "103400000 Hz]\n"
           "  VIDIOC_S_FREQUENCY(tuner 0, 1654400 units) -> 0\n",
           "  VIDIOC_S_PRIORITY(RECORD) -> 0\n",
           "  VIDIOC_QUERYCTRL(AUDIO_MUTE, 0 to 1) -> 0\n",
       }) {
    EXPECT_NE(run.err.find(lines), std::string::npos) << lines << "in:\n" << run.err;
  }
}

// The guest's nodes are root's alone (0600), as on a system without a desktop session. Every
// line is tvfm-ctl's, and the last one says why, also for a node that -d names.
TEST_F(Vivid, AUserWhoMayNotOpenTheNodesIsToldWhy) {
  const CtlRun run = RunCtl("list", "listener");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  for (const char* node : {"/dev/video0", "/dev/video1", "/dev/radio0", "/dev/radio1"}) {
    EXPECT_NE(run.err.find("tvfm-ctl: " + std::string(node) + ": Permission denied\n"),
              std::string::npos)
        << run.err;
  }
  EXPECT_TRUE(run.err.ends_with(
      "tvfm-ctl: list: no device could be listed (4 nodes skipped: Permission denied)\n"))
      << run.err;

  const CtlRun chosen = RunCtl("-d /dev/radio0 play", "listener");
  EXPECT_EQ(chosen.status, 1);
  EXPECT_TRUE(
      chosen.err.ends_with("tvfm-ctl: no listed device has the node /dev/radio0 "
                           "(/dev/radio0: Permission denied)\n"))
      << chosen.err;
  const CtlRun first = RunCtl("play", "listener");
  EXPECT_TRUE(
      first.err.ends_with("tvfm-ctl: no device is listed (4 nodes skipped: Permission denied)\n"))
      << first.err;
}

// tvfm-ctl with one kind of ioctl failing (tests/v4l2/guest/ioctl_shim.c): what used to pass
// for success fails, naming the node and the system's reason.
TEST_F(Vivid, TvfmCtlFailsWhereTheCardFailed) {
  const std::string eio = " (/dev/radio0: Input/output error)\n";
  const struct {
    const char* failure;
    const char* arguments;
    std::string start;  // of the line, which ends with the reason
  } cases[] = {
      {"VIDIOC_S_CTRL,AUDIO_VOLUME:1", "play volume 5",
       "tvfm-ctl: volume: vivid: the volume was not set to level 5"},
      {"VIDIOC_S_CTRL,AUDIO_MUTE:0", "play", "tvfm-ctl: play: vivid: the device failed"},
      // The scan mutes with the volume control, and sets it back at its end.
      {"VIDIOC_S_CTRL,AUDIO_VOLUME:2", "play scan",
       "tvfm-ctl: scan: vivid: the volume was not set to level "},
      // play's request, then 103.5 to 104.0: the station at 104.0 is not skipped.
      {"VIDIOC_S_FREQUENCY:7", "play seek up",
       "tvfm-ctl: seek: vivid: the device failed at 104.00 MHz"},
      {"VIDIOC_S_FREQUENCY:0", "play", "tvfm-ctl: play: vivid: the device failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    const CtlRun run =
        RunCtl(std::string("-d /dev/radio0 ") + c.arguments, {},
               std::string("LD_PRELOAD=/ioctl_shim.so TVFM_FAIL_IOCTL=") + c.failure);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_TRUE(run.err.starts_with(c.start) && run.err.ends_with(eio)) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// vivid's sound leaves it by no device of its own, as a card's that leaves it by cable.
TEST_F(Vivid, TvfmCtlPlayKeepLeavesTheReceiverSoundingUntilAStop) {
  // Silence mutes the receiver: an earlier test may have left the volume at 0.
  const CtlRun kept = RunCtl("-d /dev/radio0 tune 94 volume 12 play --keep");
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(probe_->Muted(), 0);
  EXPECT_EQ(probe_->Frequency(), 94 * kUnitsPerMHz);
  const CtlRun stopped = RunCtl("-d /dev/radio0 stop");
  EXPECT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_EQ(probe_->Muted(), 1);
}

// vivid names each station at a whole megahertz by its frequency in kilohertz, padded to eight
// characters, and sends PI 0x8088.
std::string VividName(int mhz) {
  std::string name = std::to_string(mhz * 1000) + ".0";
  return std::string(8 - name.size(), ' ') + name;
}

// vivid's two radio texts, each with its programme type: it sends one and then the other.
struct VividText {
  std::string text;
  std::string type;
};
const VividText kVividTexts[] = {
    {"An example of Radio Text as transmitted by the Radio Data System", "Info"},
    {" The Radio Data System can switch between different Radio Texts ", "Weather"},
};

// The radio texts that rds-ctl (v4l-utils) prints while it reads the node for a few seconds,
// at its own pace: the driver's whole backlog at once, then a burst every five seconds.
std::vector<std::string> RdsCtlTexts(int mhz) {
  const std::string line = "timeout -s INT 7 /rds-ctl -d /dev/radio0 -f " + std::to_string(mhz) +
                           " -R >/rds-ctl.out 2>&1";
  std::system(line.c_str());
  std::vector<std::string> texts;
  std::istringstream out(Slurp("/rds-ctl.out"));
  for (std::string text; std::getline(out, text);) {
    if (text.starts_with("RT: ")) texts.push_back(text.substr(4));
  }
  return texts;
}

TEST_F(Vivid, TvfmCtlReadsTheStationNameAndTextExactly) {
  for (const int mhz : {104, 95, 104, 95}) {
    SCOPED_TRACE(mhz);
    const CtlRun run = RunCtl("-d /dev/radio0 play tune " + std::to_string(mhz) + " rds");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string tuned = "frequency: " + std::to_string(mhz) + ".00\n";
    EXPECT_NE(run.out.find(tuned + "name: " + VividName(mhz) + "\npi: 8088\n"), std::string::npos)
        << run.out;
    // The text and its type are one of vivid's pairs.
    bool sent = false;
    for (const VividText& vivid : kVividTexts) {
      sent = sent || run.out.ends_with("type: " + vivid.type + "\ntext: " + vivid.text + "\n");
    }
    EXPECT_TRUE(sent) << run.out;
  }
  // rds-ctl reads those texts on the same driver: the expectation is what vivid sends.
  const std::vector<std::string> texts = RdsCtlTexts(104);
  EXPECT_FALSE(texts.empty()) << Slurp("/rds-ctl.out");
  for (const std::string& text : texts) {
    EXPECT_TRUE(text == kVividTexts[0].text || text == kVividTexts[1].text) << text;
  }
}

// 25 kHz off a station vivid sends no RDS at all.
TEST_F(Vivid, TvfmCtlFindsNoNameBetweenStations) {
  const CtlRun run = RunCtl("-d /dev/radio0 play tune 104.025 rds --seconds 3");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tvfm-ctl: rds: vivid: no RDS station name at 104.03 MHz within 3 s\n");
}

TEST_F(Vivid, TvfmCtlScanNamesEveryStationOfTheBand) {
  const CtlRun run = RunCtl("-d /dev/radio0 play scan --names");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");  // not a terminal: no progress
  std::string expected;
  for (int mhz = 71; mhz <= 108; ++mhz) {
    expected += std::to_string(mhz) + ".00\t3\t" + VividName(mhz) + "\n";
  }
  const std::size_t scan = run.out.find("71.00\t");
  ASSERT_NE(scan, std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(scan), expected);
}

// The flags come with the signal reading: stereo and RDS on a station, neither between.
TEST_F(Vivid, TvfmCtlSignalTellsStereoAndRds) {
  const CtlRun run = RunCtl("-d /dev/radio0 play tune 104 signal tune 104.5 signal");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("frequency: 104.00\nsignal: 3\nstereo: yes\nrds: yes\n"
                         "frequency: 104.50\nsignal: 0\nstereo: no\nrds: no\n"),
            std::string::npos)
      << run.out;
}

// vivid's receiver stops at 108 MHz: a tune before play only keeps the frequency for play,
// which the receiver then refuses; nothing claims it as tuned.
TEST_F(Vivid, TvfmCtlTuneBeforePlayClaimsNoFrequencyThatTheCardRefuses) {
  const CtlRun run = RunCtl("-d /dev/radio0 tune 109 play");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "kept for play: 109.00\n");
  EXPECT_EQ(run.err, "tvfm-ctl: play: vivid: the tuner refused 109.00 MHz (E_INVALIDARG)\n");
}

// frequency asks the receiver where it stands, as another program left it, also before play;
// play then says where it tuned, as the receiver reports it.
TEST_F(Vivid, TvfmCtlTellsWhereTheReceiverStands) {
  ASSERT_TRUE(probe_->SetFrequency(942 * kUnitsPerMHz / 10));
  const CtlRun before = RunCtl("-d /dev/radio0 frequency tune 95.5 frequency");
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out, "frequency: 94.20\nkept for play: 95.50\nfrequency: 94.20\n");
  const CtlRun played = RunCtl("-d /dev/radio0 tune 95.5 play frequency");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_TRUE(played.out.starts_with("kept for play: 95.50\nfrequency: 95.50\nvolume: ") &&
              played.out.ends_with("\nfrequency: 95.50\n"))
      << played.out;
  EXPECT_EQ(probe_->Frequency(), 955 * kUnitsPerMHz / 10);
}

// A listening command before any play starts the receiver as play does.
TEST_F(Vivid, TvfmCtlSeekBeforePlayStartsTheReceiver) {
  const CtlRun run = RunCtl("-d /dev/radio0 seek up");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "frequency: 104.00\nstation: found\n");
  EXPECT_EQ(probe_->Frequency(), 104 * kUnitsPerMHz);
}

// Each station's line comes through a pipe as it is found: the first while the receiver is
// still at the bottom of the band. vivid reports RDS at every station, so each waits.
TEST_F(Vivid, TvfmCtlScanWritesEachStationAsItIsFound) {
  FILE* pipe = ::popen("/tvfm-ctl -d /dev/radio0 scan --names --seconds 0.5 2>/ctl.err | cat", "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {};
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  const std::uint32_t at = probe_->Frequency();
  std::string rest;
  while (std::fgets(line, sizeof line, pipe)) rest += line;
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_LT(at, 80 * kUnitsPerMHz) << "the first station came only when the scan was at " << at;
  EXPECT_TRUE(rest.ends_with("108.00\t3\t" + VividName(108) + "\n") ||
              rest.ends_with("108.00\t3\t\n"))
      << rest;
}

// Last: it takes the cards away. vivid makes all its cards on one platform device, so
// unbinding it removes both.
TEST_F(Vivid, ZUnbindingTheDriverWhilePlayingGivesFailures) {
  Play();
  tuner_->SetFrequency(104.0L);
  ASSERT_EQ(tuner_->GetSignalStrength(), 3);
  // tvfm-ctl waits on the other card meanwhile.
  std::filesystem::remove("/wait.status");
  ASSERT_EQ(std::system("(/tvfm-ctl -d /dev/radio1 play --wait >/wait.out 2>/wait.err; "
                        "echo $? >/wait.status) &"),
            0);
  for (int i = 0; i < 200 && Slurp("/wait.out").find("signal:") == std::string::npos; ++i) {
    ::usleep(50'000);
  }
  ASSERT_NE(Slurp("/wait.out").find("signal:"), std::string::npos) << Slurp("/wait.err");

  const std::filesystem::path parent = v4l2::ResolveParent(*cards_[0].radio);
  ASSERT_FALSE(parent.empty());
  {
    std::ofstream unbind(parent / "driver" / "unbind");
    unbind << parent.filename().string() << std::flush;
    ASSERT_TRUE(unbind.good());
  }

  // The wait asks the card now and then whether it is still there.
  for (int i = 0; i < 100 && !std::filesystem::exists("/wait.status"); ++i) ::usleep(50'000);
  EXPECT_EQ(Slurp("/wait.status"), "1\n");
  EXPECT_EQ(Slurp("/wait.err"),
            "tvfm-ctl: play: vivid-1: the device stopped answering while playing (/dev/video1: No "
            "such device)\n");

  tuner_->SetFrequency(105.0L);
  EXPECT_EQ(tuner_->GetSignalStrength(), 0);
  EXPECT_FALSE(tuner_->Seek(true));
  EXPECT_FALSE(tuner_->Play());
  tuner_->Stop();
  tuner_.reset();

  OwnedDeviceList after;
  EnumerateTuners(after.list);
  EXPECT_EQ(after.list.Items().size(), 0u) << "no card left is an empty list";
}

}  // namespace
