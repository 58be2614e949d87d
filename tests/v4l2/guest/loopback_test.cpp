// Runs inside the virtual machine with snd-aloop loaded (scripts/vm-test): one pair of the
// loopback card's substreams stands in for the card's capture device, another for the speakers.
// The test plays a tone into the first, the card's audio renderer loops it through its gain
// into the second, and the test reads what arrives there.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/sound/gain.h"
#include "platform/v4l2/v4l2.h"
#include "real_devices_suite.h"
#include "sound_reader.h"
#include "tuner/tdstvtuner.h"
#include "tuner/volume_levels.h"

using namespace platform;

namespace {

constexpr unsigned kRate = 48000;
constexpr unsigned kChannels = 2;
constexpr double kAmplitude = 8000;
constexpr unsigned kBlock = kRate / 100;  // 10 ms

// Substream 0 of the loopback's device 0 comes out on substream 0 of device 1, and so on.
constexpr char kToneIn[] = "hw:Loopback,0,0";
constexpr char kCardCapture[] = "hw:Loopback,1,0";
constexpr char kSpeakers[] = "hw:Loopback,0,1";
constexpr char kHeard[] = "hw:Loopback,1,1";

snd_pcm_t* Open(const char* name, snd_pcm_stream_t stream, unsigned latencyUs = 100000) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, name, stream, SND_PCM_NONBLOCK) < 0) return nullptr;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels,
                         kRate, 0, latencyUs) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

// A 1 kHz tone into the card's capture side for as long as it lives, already sounding when the
// constructor returns. Its half-second buffer rides out the player thread being held up on a
// loaded machine; a gap that it could not ride out is counted, so that a test can tell the
// tone's gaps from the program's.
class Tone {
 public:
  Tone() : pcm_(Open(kToneIn, SND_PCM_STREAM_PLAYBACK, 500000)) {
    if (!pcm_) return;
    for (unsigned i = 0; i < kBlock; ++i) {
      const auto sample = static_cast<std::int16_t>(
          std::lround(kAmplitude * std::sin(2 * M_PI * 1000.0 * i / kRate)));
      for (unsigned c = 0; c < kChannels; ++c) block_[i * kChannels + c] = sample;
    }
    while (snd_pcm_writei(pcm_, block_.data(), kBlock) == kBlock) {
    }
    snd_pcm_start(pcm_);
    thread_ = std::thread([this] { Play(); });
  }
  ~Tone() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (pcm_) snd_pcm_close(pcm_);
  }
  bool IsOpen() const { return pcm_ != nullptr; }
  unsigned Underruns() const { return underruns_.load(); }

 private:
  void Play() {
    while (!stop_) {
      snd_pcm_wait(pcm_, 100);
      const snd_pcm_sframes_t put = snd_pcm_writei(pcm_, block_.data(), kBlock);
      if (put == -EPIPE) ++underruns_;
      if (put < 0 && put != -EAGAIN) snd_pcm_recover(pcm_, static_cast<int>(put), 1);
    }
  }

  snd_pcm_t* pcm_;
  std::vector<std::int16_t> block_ = std::vector<std::int16_t>(kBlock * kChannels);
  std::atomic<bool> stop_{false};
  std::atomic<unsigned> underruns_{0};
  std::thread thread_;
};

// What arrives at the speakers' side.
class Ear {
 public:
  Ear() : pcm_(Open(kHeard, SND_PCM_STREAM_CAPTURE)) {
    if (pcm_) snd_pcm_start(pcm_);
  }
  ~Ear() {
    if (pcm_) snd_pcm_close(pcm_);
  }
  bool IsOpen() const { return pcm_ != nullptr; }

  struct Heard {
    double level = 0;  // the median of the 10 ms blocks' RMS: a gap from an xrun does not count
    int peak = 0;      // the largest sample
    std::size_t frames = 0;
  };
  // Drops what came before, then listens for ms milliseconds (at most twice that long).
  Heard Listen(int ms) {
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
    snd_pcm_start(pcm_);
    Heard heard;
    std::vector<double> levels;
    std::vector<std::int16_t> block(kBlock * kChannels);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * ms);
    const std::size_t wanted = kRate * static_cast<unsigned>(ms) / 1000;
    while (heard.frames < wanted && std::chrono::steady_clock::now() < end) {
      snd_pcm_wait(pcm_, 100);
      const snd_pcm_sframes_t got = snd_pcm_readi(pcm_, block.data(), kBlock);
      if (got == -EAGAIN) continue;
      if (got < 0) {
        snd_pcm_recover(pcm_, static_cast<int>(got), 1);
        snd_pcm_start(pcm_);
        continue;
      }
      double sum = 0;
      for (std::size_t i = 0; i < static_cast<std::size_t>(got) * kChannels; ++i) {
        sum += static_cast<double>(block[i]) * block[i];
        heard.peak = std::max(heard.peak, std::abs(int{block[i]}));
      }
      if (got == kBlock) levels.push_back(std::sqrt(sum / (kBlock * kChannels)));
      heard.frames += static_cast<std::size_t>(got);
    }
    if (!levels.empty()) {
      std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
      heard.level = levels[levels.size() / 2];
    }
    return heard;
  }

 private:
  snd_pcm_t* pcm_;
};

class Loopback : public RealDevicesSuite {
 protected:
  void SetUp() override {
    ::setenv("TVFM_ALSA_CAPTURE", kCardCapture, 1);
    ::setenv("TVFM_ALSA_PLAYBACK", kSpeakers, 1);
    RealDevicesSuite::SetUp();
  }
  void TearDown() override {
    RealDevicesSuite::TearDown();
    ::unsetenv("TVFM_ALSA_CAPTURE");
    ::unsetenv("TVFM_ALSA_PLAYBACK");
  }

  static constexpr double kToneLevel = kAmplitude / M_SQRT2;
};

TEST_F(Loopback, TheToneArrivesAtTheLevelOfTheVolumeAndStopsWithTheGraph) {
  Tone tone;
  ASSERT_TRUE(tone.IsOpen());
  SelectWithGraph();
  ASSERT_TRUE(tuner_->Play()) << tuner_->ErrorMessage();
  Ear ear;
  ASSERT_TRUE(ear.IsOpen());

  for (const int level : {16, 12, 9, 6, 3}) {
    tuner_->SetVolume(level);
    ASSERT_EQ(tuner_->GetVolume(), level);
    Ear::Heard heard = ear.Listen(200);  // what the old gain still had on its way
    heard = ear.Listen(400);
    const double expected = kToneLevel * sound::GainFactor(VolumeLevels[level]);
    EXPECT_GT(heard.frames, 0u) << "level " << level;
    EXPECT_NEAR(heard.level, expected, expected * 0.05 + 2) << "level " << level;
  }

  tuner_->SetVolume(0);
  ear.Listen(200);
  Ear::Heard heard = ear.Listen(400);
  EXPECT_GT(heard.frames, 0u) << "the loop goes on, silent";
  EXPECT_EQ(heard.peak, 0) << "level 0 is silence";

  tuner_->SetVolume(16);
  ear.Listen(200);
  ASSERT_NEAR(ear.Listen(400).level, kToneLevel, kToneLevel * 0.05);
  ASSERT_TRUE(tuner_->Stop());
  ear.Listen(200);
  EXPECT_EQ(ear.Listen(400).peak, 0) << "sound after Stop";

  ASSERT_TRUE(tuner_->Play());
  ear.Listen(200);
  ASSERT_NEAR(ear.Listen(400).level, kToneLevel, kToneLevel * 0.05) << "Play again";
  tuner_.reset();  // the window closes: the graph goes while it runs
  ear.Listen(200);
  EXPECT_EQ(ear.Listen(400).peak, 0) << "sound after the graph was released";
}

TEST_F(Loopback, ABusyCaptureDeviceFailsPlay) {
  snd_pcm_t* holder = Open(kCardCapture, SND_PCM_STREAM_CAPTURE);
  ASSERT_NE(holder, nullptr);
  SelectWithGraph();
  EXPECT_FALSE(tuner_->Play());
  snd_pcm_close(holder);
  EXPECT_TRUE(tuner_->Play()) << "free again";
}

// tvfm-ctl itself, its standard output and error in files of the guest: started, then waited
// for (after a signal, if one is given once the recording has sound in it).
struct Recording {
  int status = -1;
  std::string out;
};

std::string Slurped(const char* path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Recording RunTvfmCtl(std::vector<std::string> args, const std::string& file = {}, int signal = 0) {
  const pid_t pid = fork();
  if (pid == 0) {
    freopen("/record.out", "w", stdout);
    freopen("/record.err", "w", stderr);
    std::vector<char*> argv{const_cast<char*>("/tvfm-ctl")};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv("/tvfm-ctl", argv.data());
    _exit(127);
  }
  if (signal) {
    for (int i = 0; i < 500 && ReadSoundFile(file).Frames() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, signal);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurped("/record.out")};
}

// The tone played into the card's capture side, recorded for 2 s by tvfm-ctl and read back:
// exactly 2 s of frames (the length is counted in frames, so within a period), the tone's
// frequency, nothing lost.
TEST_F(Loopback, TvfmCtlRecordsTheToneForItsSeconds) {
  Tone tone;
  ASSERT_TRUE(tone.IsOpen());
  for (const char* file : {"/tone.wav", "/tone.flac"}) {
    SCOPED_TRACE(file);
    const Recording run = RunTvfmCtl({"-d", "vivid", "play", "record", file, "--seconds", "2"});
    EXPECT_EQ(run.status, 0) << Slurped("/record.err");
    EXPECT_NE(run.out.find("\nlost: 0\n"), std::string::npos) << run.out;
    const ReadSound sound = ReadSoundFile(file);
    ASSERT_TRUE(sound.opened);
    EXPECT_EQ(sound.Frames(), 2u * static_cast<unsigned>(sound.rate));
    EXPECT_NE(run.out.find("\nframes: " + std::to_string(sound.Frames()) + "\n"),
              std::string::npos);
    EXPECT_NEAR(sound.Frequency(), 1000.0, 10.0);
    EXPECT_EQ(sound.SilentBlocks(), 0u)
        << "gaps in the sound; the tone itself ran dry " << tone.Underruns() << " times";
    std::remove(file);
  }
}

TEST_F(Loopback, ARecordingEndedBySigtermPlays) {
  Tone tone;
  ASSERT_TRUE(tone.IsOpen());
  const char* file = "/until-term.wav";
  const Recording run = RunTvfmCtl({"-d", "vivid", "play", "record", file}, file, SIGTERM);
  EXPECT_EQ(run.status, 0) << Slurped("/record.err");
  const ReadSound sound = ReadSoundFile(file);
  ASSERT_TRUE(sound.opened);
  EXPECT_GT(sound.Frames(), 0u);
  EXPECT_NE(run.out.find("\nframes: " + std::to_string(sound.Frames()) + "\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nlost: 0\n"), std::string::npos) << run.out;
  std::remove(file);
}

// Last: it takes the loopback card away. Unbinding waits until every handle on the card is
// closed, so it runs on a thread of its own.
TEST_F(Loopback, ZTheCaptureDeviceGoingWhilePlayingEndsTheLoopCleanly) {
  SelectWithGraph();
  auto unbound = std::make_shared<std::atomic<bool>>(false);
  {
    Tone tone;
    ASSERT_TRUE(tone.IsOpen());
    ASSERT_TRUE(tuner_->Play());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::thread([unbound] {
      std::ofstream("/sys/bus/platform/drivers/snd_aloop/unbind") << "snd_aloop.0" << std::flush;
      *unbound = true;
    }).detach();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  const auto stopping = std::chrono::steady_clock::now();
  EXPECT_TRUE(tuner_->Stop());
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(1));
  for (int i = 0; i < 50 && !*unbound; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(*unbound) << "a handle on the loopback card stayed open";
  EXPECT_FALSE(tuner_->Play()) << "the capture device is gone";
}

}  // namespace
