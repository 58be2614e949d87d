// The tests' SoapySDR device as the real libSoapySDR loads it: what the backend's tests rely on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SoapySDR/Device.hpp>
#include <SoapySDR/Formats.hpp>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Sample = std::complex<float>;
constexpr double kRate = 2'400'000;

void Describe(const std::string& extra = "") {
  const std::string band = TVFM_SDR_BAND;
  const std::string text = "serial=T1,label=Test stick,file=" + band +
                           ".cu8,centre=98000000,rate=2400000,pace=fast" + extra;
  setenv("TVFM_TEST_SDR", text.c_str(), 1);
}

struct Opened {
  explicit Opened(const std::string& format = SOAPY_SDR_CF32) {
    device = SoapySDR::Device::make("driver=tvfmtest,serial=T1");
    device->setSampleRate(SOAPY_SDR_RX, 0, kRate);
    stream = device->setupStream(SOAPY_SDR_RX, format);
    device->activateStream(stream);
  }
  ~Opened() {
    device->deactivateStream(stream);
    device->closeStream(stream);
    SoapySDR::Device::unmake(device);
  }
  std::vector<Sample> Read(size_t count) {
    std::vector<Sample> samples(count);
    size_t got = 0;
    while (got < count) {
      void* buffers[] = {samples.data() + got};
      int flags = 0;
      long long time = 0;
      const int n = device->readStream(stream, buffers, count - got, flags, time, 100000);
      if (n < 0) return {};
      got += static_cast<size_t>(n);
    }
    return samples;
  }
  SoapySDR::Device* device;
  SoapySDR::Stream* stream;
};

// The power within about 50 kHz of the tuned frequency (a moving average of 48 samples), and
// the mean of the instantaneous frequency there, in Hz. The mean of a stereo station's carrier
// off centre wants a wider average (12 samples, whose first null falls 200 kHz away): 48 cut
// its wider multiplex unevenly and move the mean.
struct Channel {
  double power = 0;
  double meanHz = 0;
};
Channel Measure(const std::vector<Sample>& samples, std::size_t averaging = 48) {
  Channel channel;
  Sample sum = 0;
  std::vector<Sample> averaged;
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += samples[i];
    if (i >= averaging) sum -= samples[i - averaging];
    if (i >= averaging) averaged.push_back(sum / static_cast<float>(averaging));
  }
  for (size_t i = 1; i < averaged.size(); ++i) {
    channel.power += std::norm(averaged[i]);
    channel.meanHz += std::arg(averaged[i] * std::conj(averaged[i - 1]));
  }
  channel.power /= static_cast<double>(averaged.size());
  channel.meanHz *= kRate / (2 * M_PI * static_cast<double>(averaged.size()));
  return channel;
}

TEST(SdrTestModule, EnumeratesTheDescribedDevice) {
  Describe();
  const SoapySDR::KwargsList found = SoapySDR::Device::enumerate("driver=tvfmtest");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].at("serial"), "T1");
  EXPECT_EQ(found[0].at("label"), "Test stick");
}

// A station's carrier is where it was made wherever the tuner sits within the file's span
// (the band moves with the tuning), and nothing is there outside it.
TEST(SdrTestModule, TuningShiftsTheBandAndOutsideIsNoise) {
  Describe();
  struct Case {
    double tuned, strongAt;  // where the tuner is; whether the strong station is there
    bool station;
  } cases[] = {
      {97.3e6, 0, true},  {97.0e6, 0.3e6, true}, {97.9e6, -0.6e6, true},
      {90.0e6, 0, false}, {97.6e6, 0, false},
  };
  for (const Case& c : cases) {
    Opened opened;
    opened.device->setFrequency(SOAPY_SDR_RX, 0, c.tuned);
    std::vector<Sample> samples = opened.Read(240000);
    ASSERT_FALSE(samples.empty());
    const double shift = -2 * M_PI * c.strongAt / kRate;
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] *= std::polar(1.0f, static_cast<float>(std::fmod(shift * i, 2 * M_PI)));
    }
    const Channel channel = Measure(samples);
    if (c.station) {
      EXPECT_GT(channel.power, 0.3 * 0.3 * 0.2) << c.tuned;
    } else {
      EXPECT_LT(channel.power, 0.3 * 0.3 * 0.05) << c.tuned;
    }
  }
}

TEST(SdrTestModule, TheTunersErrorMovesTheStationAndTheCorrectionBringsItBack) {
  Describe(",lo_ppm=50");
  Opened opened;
  opened.device->setFrequency(SOAPY_SDR_RX, 0, 97.3e6);
  EXPECT_NEAR(Measure(opened.Read(240000), 12).meanHz, -97.3e6 * 50e-6, 500);
  opened.device->setFrequencyCorrection(SOAPY_SDR_RX, 0, 50);
  opened.Read(4800);
  EXPECT_NEAR(Measure(opened.Read(240000), 12).meanHz, 0, 500);
}

TEST(SdrTestModule, DeliversUnsignedBytesAsAStick) {
  Describe();
  Opened opened(SOAPY_SDR_CU8);
  std::vector<unsigned char> bytes(2 * 4096);
  void* buffers[] = {bytes.data()};
  int flags = 0;
  long long time = 0;
  ASSERT_EQ(opened.device->readStream(opened.stream, buffers, 4096, flags, time, 100000), 4096);
  double mean = 0;
  for (unsigned char b : bytes) mean += b;
  EXPECT_NEAR(mean / static_cast<double>(bytes.size()), 127.5, 3);
}

TEST(SdrTestModule, UnplugsByItsSettingAndByAFile) {
  Describe();
  {
    Opened opened;
    ASSERT_FALSE(opened.Read(1000).empty());
    opened.device->writeSetting("unplug", "true");
    EXPECT_TRUE(opened.Read(1000).empty());
    EXPECT_THROW(opened.device->setFrequency(SOAPY_SDR_RX, 0, 97e6), std::runtime_error);
  }
  char path[] = "/tmp/tvfm-unplug-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  Describe(std::string(",unplug=") + path);
  EXPECT_THROW(SoapySDR::Device::make("driver=tvfmtest,serial=T1"), std::runtime_error);
  remove(path);
}

TEST(SdrTestModule, RealPacingDeliversNoFasterThanTheClock) {
  Describe(",pace=real");
  Opened opened;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_FALSE(opened.Read(240000).empty());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99));
}

// How alike two stretches are, 1 for the same samples: the noise that the device adds to each
// read differs, the file's stations do not.
double Likeness(const std::vector<Sample>& a, const std::vector<Sample>& b) {
  Sample across = 0;
  double powerA = 0, powerB = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    across += a[i] * std::conj(b[i]);
    powerA += std::norm(a[i]);
    powerB += std::norm(b[i]);
  }
  return std::abs(across) / std::sqrt(powerA * powerB);
}

TEST(SdrTestModule, StartsWhereInTheFileItIsTold) {
  constexpr size_t kSkipped = 1'200'000, kCompared = 4800;
  Describe();
  std::vector<Sample> fromTheStart;
  {
    Opened opened;
    fromTheStart = opened.Read(kSkipped + kCompared);
  }
  Describe(",start=0.5");
  Opened opened;
  const std::vector<Sample> later = opened.Read(kCompared);
  ASSERT_EQ(later.size(), kCompared);
  const std::vector<Sample> there(fromTheStart.begin() + kSkipped, fromTheStart.end());
  const std::vector<Sample> first(fromTheStart.begin(), fromTheStart.begin() + kCompared);
  EXPECT_GT(Likeness(later, there), 0.99);
  EXPECT_LT(Likeness(later, first), 0.5);
}

TEST(SdrTestModule, ABusyStickFailsToOpenWithItsReason) {
  Describe(",busy=usb_claim_interface error -6");
  try {
    SoapySDR::Device::make("driver=tvfmtest,serial=T1");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("usb_claim_interface"), std::string::npos);
  }
}

}  // namespace
