// When the shared decoder names a station from the name's groups 0A: at once from groups that
// came exactly as sent where the blocks' source checks them exactly (the SDR's synchroniser),
// only through libv4l2rds's repetition otherwise.
#include "platform/rds/rds_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Unflagged = rds::RdsDecoder::Unflagged;

constexpr std::uint16_t kPi = 0xD3A1;
constexpr unsigned kPty = 10;

v4l2_rds_data Block(std::uint16_t word, unsigned id, unsigned flags = 0) {
  return {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8),
          static_cast<std::uint8_t>(id | flags)};
}

// One group 0A carrying segment (0 to 3) of name; dFlags goes on its block D.
std::vector<v4l2_rds_data> NameGroup(const std::string& name, unsigned segment,
                                     unsigned dFlags = 0) {
  // Block B: group type 0, version A, TP 0, the programme type, TA 0, music, DI 0, segment.
  const auto b = static_cast<std::uint16_t>(kPty << 5 | 1u << 3 | segment);
  const auto d = static_cast<std::uint16_t>(static_cast<std::uint8_t>(name[segment * 2]) << 8 |
                                            static_cast<std::uint8_t>(name[segment * 2 + 1]));
  // Block C: two filler codes, no alternative frequency.
  return {Block(kPi, V4L2_RDS_BLOCK_A), Block(b, V4L2_RDS_BLOCK_B), Block(0xCDCD, V4L2_RDS_BLOCK_C),
          Block(d, V4L2_RDS_BLOCK_D, dFlags)};
}

struct Decoder {
  explicit Decoder(Unflagged unflagged) : decoder(rds::RdsDecoder::Create(unflagged)) {
    decoder->Restart(std::chrono::milliseconds(0));
    decoder->HeldEnd();
  }
  // The segments in turn, each a group; the name once they are in, if complete.
  std::optional<std::string> Send(const std::string& name, const std::vector<unsigned>& segments,
                                  unsigned corruptedSegmentFlags = 0, int corrupted = -1) {
    for (const unsigned segment : segments) {
      const unsigned flags = static_cast<int>(segment) == corrupted ? corruptedSegmentFlags : 0;
      for (const v4l2_rds_data& block : NameGroup(name, segment, flags)) {
        decoder->Add(block, std::chrono::milliseconds(++at));
      }
    }
    return decoder->Report().serviceName.value;
  }
  std::unique_ptr<rds::RdsDecoder> decoder;
  long at = 0;
};

const std::vector<unsigned> kRound = {0, 1, 2, 3};

TEST(RdsDecoderTest, ExactGroupsNameTheStationWithinOneRoundOfItsSegments) {
  Decoder exact(Unflagged::Exact);
  EXPECT_EQ(exact.Send("STRONG97", {0, 1, 2}), std::nullopt);
  EXPECT_EQ(exact.Send("STRONG97", {3}), "STRONG97");
  EXPECT_EQ(exact.decoder->Report().pi.value, kPi);
  EXPECT_EQ(exact.decoder->Report().type.value, kPty);
}

TEST(RdsDecoderTest, CorrectedOrUncheckedBlocksNameTheStationOnlyOnceItsSegmentsCameTwice) {
  struct Case {
    const char* what;
    Unflagged unflagged;
    unsigned flags;  // on one block D of the first round
  };
  for (const Case& c : {Case{"a driver's blocks", Unflagged::AsDriven, 0},
                        Case{"a corrected block", Unflagged::Exact, V4L2_RDS_BLOCK_CORRECTED}}) {
    SCOPED_TRACE(c.what);
    Decoder decoder(c.unflagged);
    EXPECT_EQ(decoder.Send("STRONG97", kRound, c.flags, 2), std::nullopt);
    EXPECT_EQ(decoder.Send("STRONG97", {0, 1}), std::nullopt);
    EXPECT_EQ(decoder.Send("STRONG97", {2, 3}), "STRONG97");
  }
}

// A station that changes its name: the segment that comes with other characters starts it
// afresh, so the old one's characters are never given with the new one's.
TEST(RdsDecoderTest, ANewNameStartsAfreshAtItsFirstChangedSegment) {
  Decoder exact(Unflagged::Exact);
  EXPECT_EQ(exact.Send("OLD NAME", kRound), "OLD NAME");
  EXPECT_EQ(exact.Send("NEW NAME", {0, 1, 2}), "OLD NAME");
  EXPECT_EQ(exact.Send("NEW NAME", {3}), "NEW NAME");
  EXPECT_EQ(exact.Send("NEW NAME", kRound), "NEW NAME");
}

}  // namespace
