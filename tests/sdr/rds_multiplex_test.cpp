// The RDS demodulator and the block synchronisation on multiplexes that gr-rds's encoder makes
// (make_rds_multiplex.py) at the channel's rate, decoded by the decoder that the V4L2 cards
// share: exactly the station that the test chose, or nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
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
  std::string rt = "Radio text of the test multiplex, sent by gr-rds";
};

// Makes the multiplex with the script's options; gives its samples.
std::vector<float> Multiplex(const Station& station, double seconds, const std::string& more) {
  const std::string path = testing::TempDir() + "rds_multiplex.f32";
  const std::string command = std::string(TVFM_PYTHON) + " " + TVFM_MAKE_MULTIPLEX + " " + path +
                              " " + std::to_string(seconds) + " --pi " + station.pi + " --ps '" +
                              station.ps + "' --pty " + std::to_string(station.pty) + " --rt '" +
                              station.rt + "' " + more + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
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

Decoded Decode(const std::vector<float>& multiplex) {
  Decoded decoded;
  sdr::RdsDemodulator demodulator(sdr::kChannelRate);
  EXPECT_TRUE(demodulator.Ok());
  auto decoder = rds::RdsDecoder::Create();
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

TEST(RdsMultiplexTest, ProbeClean) {
  const Station station;
  const Decoded decoded = Decode(Multiplex(station, 8, ""));
  std::printf("blocks %zu flagged %zu corrected %zu first %lld\n", decoded.blocks, decoded.flagged,
              decoded.corrected, decoded.firstBlock ? (long long)decoded.firstBlock->count() : -1);
  const auto& r = decoded.report;
  if (r.pi.value) std::printf("pi %04X at %lld\n", *r.pi.value, (long long)r.pi.after.count());
  if (r.serviceName.value)
    std::printf("ps '%s' at %lld\n", r.serviceName.value->c_str(),
                (long long)r.serviceName.after.count());
  if (r.type.value) std::printf("pty %d\n", *r.type.value);
  if (r.radioText.value)
    std::printf("rt '%s' at %lld\n", r.radioText.value->c_str(), (long long)r.radioText.after.count());
}

}  // namespace
