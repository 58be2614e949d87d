// The RDS demodulator and the block synchronisation on multiplexes that gr-rds's encoder makes
// (make_rds_multiplex.py) at the channel's rate, decoded by the decoder that the V4L2 cards
// share: exactly the station that the test chose, or nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/rds/rds_decoder.h"
#include "platform/sdr/demodulator.h"
#include "platform/sdr/rds_demodulator.h"

namespace {

struct Station {
  std::string pi = "5A3C";
  std::string ps = "TVFM ONE";
  int pty = 10;
  // Of 64 characters, as the encoder sends every text (a shorter one padded with spaces).
  std::string rt = "Radio text of the test multiplex, made by the encoder of gr-rds!";
};

// Makes the multiplex with the script's options; gives its samples.
std::vector<float> Multiplex(const Station& station, double seconds, const std::string& more) {
  // ctest runs the tests side by side: each makes its own file.
  const std::string path = testing::TempDir() + "rds_multiplex_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".f32";
  const std::string command = std::string(TVFM_PYTHON) + " " + TVFM_MAKE_MULTIPLEX + " " + path +
                              " " + std::to_string(seconds) + " --pi " + station.pi + " --ps '" +
                              station.ps + "' --pty " + std::to_string(station.pty) + " --rt '" +
                              station.rt + "' " + more + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    ADD_FAILURE() << "no multiplex in " << path;
    return {};
  }
  std::vector<float> samples(static_cast<std::size_t>(in.tellg()) / sizeof(float));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(float)));
  std::remove(path.c_str());
  return samples;
}

// What the demodulator and the decoder made of a multiplex, taken in blocks of 10 ms as the
// receiver takes them, each at the time of its last sample.
struct Decoded {
  platform::RdsReport report;
  std::size_t blocks = 0;
  std::size_t flagged = 0;  // V4L2_RDS_BLOCK_ERROR
  std::size_t corrected = 0;
  std::optional<std::chrono::milliseconds> firstBlock;
  // Each name that the report held, in turn.
  std::vector<std::string> names;
};

// before: what the demodulator takes in before its reset (the channel of another frequency).
Decoded Decode(const std::vector<float>& multiplex, const std::vector<float>& before = {}) {
  Decoded decoded;
  sdr::RdsDemodulator demodulator(sdr::kChannelRate);
  EXPECT_TRUE(demodulator.Ok());
  if (!before.empty()) {
    std::vector<v4l2_rds_data> dropped;
    demodulator.Process(before.data(), before.size(), &dropped);
    demodulator.Reset();
  }
  auto decoder = rds::RdsDecoder::Create(rds::RdsDecoder::Unflagged::Exact);
  EXPECT_TRUE(decoder);
  if (!decoder) return decoded;
  decoder->Restart(std::chrono::milliseconds(0));
  decoder->HeldEnd();
  constexpr std::size_t kStep = 2400;
  std::vector<v4l2_rds_data> blocks;
  for (std::size_t at = 0; at < multiplex.size(); at += kStep) {
    const std::size_t count = std::min(kStep, multiplex.size() - at);
    blocks.clear();
    demodulator.Process(multiplex.data() + at, count, &blocks);
    const std::chrono::milliseconds now((at + count) * 1000 / 240000);
    for (const v4l2_rds_data& block : blocks) {
      if (!decoded.firstBlock) decoded.firstBlock = now;
      ++decoded.blocks;
      if (block.block & V4L2_RDS_BLOCK_ERROR) ++decoded.flagged;
      if (block.block & V4L2_RDS_BLOCK_CORRECTED) ++decoded.corrected;
      decoder->Add(block, now);
      const auto& name = decoder->Report().serviceName.value;
      if (name && (decoded.names.empty() || decoded.names.back() != *name)) {
        decoded.names.push_back(*name);
      }
    }
  }
  decoded.report = decoder->Report();
  return decoded;
}

// The name, PI, type and radio text that the test chose, and nothing else ever named.
void ExpectStation(const Decoded& decoded, const Station& station) {
  const platform::RdsReport& report = decoded.report;
  ASSERT_TRUE(report.pi.value);
  EXPECT_EQ(*report.pi.value, std::stoi(station.pi, nullptr, 16));
  ASSERT_TRUE(report.serviceName.value);
  EXPECT_EQ(*report.serviceName.value, station.ps);
  ASSERT_TRUE(report.type.value);
  EXPECT_EQ(*report.type.value, station.pty);
  ASSERT_TRUE(report.radioText.value);
  EXPECT_EQ(*report.radioText.value, station.rt);
  EXPECT_EQ(decoded.names, std::vector<std::string>{station.ps});
}

// 1187.5 bits a second make 45.7 blocks.
constexpr double kBlocksPerSecond = 1187.5 / 26;
// gr-rds's encoder sends a cycle of 26 groups, every segment of the name among them: a name is
// complete within one cycle of its first whole group, which begins within a group of the start.
constexpr std::chrono::milliseconds kNameWithin(static_cast<long long>((26 + 2) * 4 * 1000 /
                                                                       kBlocksPerSecond));

TEST(RdsMultiplexTest, AStationWithAPilotIsDecodedToTheValuesSent) {
  const Station station;
  const double seconds = 8;
  const Decoded decoded = Decode(Multiplex(station, seconds, ""));
  ExpectStation(decoded, station);
  EXPECT_EQ(decoded.flagged, 0u);
  EXPECT_EQ(decoded.corrected, 0u);
  // Every block from the first on, none lost.
  ASSERT_TRUE(decoded.firstBlock);
  EXPECT_NEAR(static_cast<double>(decoded.blocks),
              (seconds - decoded.firstBlock->count() / 1000.0) * kBlocksPerSecond, 2);
  // In the multiplex's own time (its samples), whatever the machine's speed; a decoder that
  // waits for every segment to come twice takes two cycles.
  EXPECT_LE(decoded.report.serviceName.after, kNameWithin);
  std::printf("first block after %lld ms, name complete after %lld ms\n",
              static_cast<long long>(decoded.firstBlock->count()),
              static_cast<long long>(decoded.report.serviceName.after.count()));
}

// Wherever the first sample falls within a biphase symbol (a bit is 202 samples at 240 kHz),
// and at a weaker or stronger injection of the subcarrier, the clock finds the symbols: through
// a little noise, few blocks fail at any of them.
TEST(RdsMultiplexTest, EveryTimingPhaseAndLevelIsDecoded) {
  const Station station;
  const std::vector<float> multiplex = Multiplex(station, 6, "--noise 0.08");
  for (const std::size_t first : {0u, 25u, 50u, 75u, 101u, 125u, 150u, 177u}) {
    SCOPED_TRACE(first);
    const Decoded decoded =
        Decode({multiplex.begin() + static_cast<std::ptrdiff_t>(first), multiplex.end()});
    EXPECT_LE(decoded.flagged, 5u);
    EXPECT_GT(decoded.blocks, 250u);
    ASSERT_TRUE(decoded.report.pi.value);
    EXPECT_EQ(*decoded.report.pi.value, 0x5A3C);
  }
  for (const float level : {0.5f, 2.5f}) {
    SCOPED_TRACE(level);
    std::vector<float> scaled = Multiplex(station, 6, "");
    for (float& sample : scaled) sample *= level;
    const Decoded decoded = Decode(scaled);
    EXPECT_EQ(decoded.flagged, 0u);
    ASSERT_TRUE(decoded.report.serviceName.value);
    EXPECT_EQ(*decoded.report.serviceName.value, station.ps);
  }
}

// A search reads each frequency for some 10 ms; where there is no station, the discriminator
// gives a loud noise. The demodulator's reset at the next one leaves nothing of it behind.
TEST(RdsMultiplexTest, AfterTheNoiseOfAnEmptyFrequencyTheNextStationIsDecoded) {
  const Station station;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> noise(-1.6f, 1.6f);
  std::vector<float> empty(2400);
  for (float& sample : empty) sample = noise(random);
  const Decoded decoded = Decode(Multiplex(station, 6, ""), empty);
  EXPECT_EQ(decoded.flagged, 0u);
  ASSERT_TRUE(decoded.report.serviceName.value);
  EXPECT_EQ(*decoded.report.serviceName.value, station.ps);
}

// The subcarrier is found by its own loop: a station may send RDS without a pilot.
TEST(RdsMultiplexTest, AStationWithoutAPilotIsDecodedAlike) {
  Station station;
  station.pi = "C201";
  station.ps = "NO PILOT";
  station.pty = 3;
  station.rt = "Only the sum and the RDS subcarrier, no pilot at 19 kHz at all: mono";
  station.rt.resize(64, ' ');
  ExpectStation(Decode(Multiplex(station, 8, "--no-pilot")), station);
}

// Noise where some blocks fail and more are corrected: each name that the decoder ever holds
// is the station's, and the PI is never another's.
TEST(RdsMultiplexTest, ThroughNoiseANameIsTheStationsOrAbsentNeverGarbled) {
  const Station station;
  for (const char* noise : {"0.12", "0.15", "0.18"}) {
    SCOPED_TRACE(noise);
    const Decoded decoded = Decode(Multiplex(station, 10, std::string("--noise ") + noise));
    for (const std::string& name : decoded.names) EXPECT_EQ(name, station.ps);
    if (decoded.report.pi.value) {
      EXPECT_EQ(*decoded.report.pi.value, 0x5A3C);
    }
    if (decoded.report.radioText.value) {
      EXPECT_EQ(*decoded.report.radioText.value, station.rt);
    }
    EXPECT_GT(decoded.flagged, 0u);
    std::printf(
        "noise %s: %.1f blocks a second, %zu flagged, %zu corrected, name %s after %lld ms\n",
        noise, static_cast<double>(decoded.blocks) / 10, decoded.flagged, decoded.corrected,
        decoded.report.serviceName.value ? "complete" : "absent",
        static_cast<long long>(decoded.report.serviceName.after.count()));
  }
  // At the least noise of the three, a few blocks fail and the station is named.
  const Decoded decoded = Decode(Multiplex(station, 10, "--noise 0.12"));
  EXPECT_EQ(decoded.names, std::vector<std::string>{station.ps});
}

// A multiplex without RDS, with a pilot or without, quiet or noisy, gives no block at all: no
// false sync in half a minute each.
TEST(RdsMultiplexTest, WithoutRdsNoBlockComes) {
  const Station station;
  for (const char* options : {"--no-rds --noise 0.02", "--no-rds --no-pilot --noise 0.15",
                              "--no-rds --noise 0.4 --seed 7"}) {
    SCOPED_TRACE(options);
    const Decoded decoded = Decode(Multiplex(station, 30, options));
    EXPECT_EQ(decoded.blocks, 0u);
    EXPECT_FALSE(decoded.report.pi.value);
  }
}

}  // namespace
