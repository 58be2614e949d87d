// The blocks' checkword, offset words and corrections against the standard's own tables, and
// the block synchronisation on a bit stream made from them.
#include "platform/sdr/rds_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The generator matrix of EN 50067 Annex B: the checkword of each data bit, the first (bit 15)
// first.
constexpr std::uint16_t kGeneratorRows[16] = {
    0b0001110111, 0b1011100111, 0b1110101111, 0b1100001011, 0b1101011001, 0b1101110000,
    0b0110111000, 0b0011011100, 0b0001101110, 0b0000110111, 0b1011000111, 0b1110111111,
    0b1100000011, 0b1101011101, 0b1101110010, 0b0110111001};
// The offset words of Annex A, by the V4L2 block ids A, B, C, D, C'.
constexpr std::uint16_t kOffsets[5] = {0b0011111100, 0b0110011000, 0b0101101000, 0b0110110100,
                                       0b1101010000};

// The 26 bits of the block id carrying data, as the standard's tables make them.
std::uint32_t Word(std::uint16_t data, unsigned id) {
  std::uint16_t check = 0;
  for (int bit = 0; bit < 16; ++bit) {
    if (data & (0x8000 >> bit)) check ^= kGeneratorRows[bit];
  }
  return static_cast<std::uint32_t>(data) << 10 | (check ^ kOffsets[id]);
}

std::uint16_t Data(const v4l2_rds_data& block) {
  return static_cast<std::uint16_t>(block.msb << 8 | block.lsb);
}

constexpr unsigned kIds[] = {V4L2_RDS_BLOCK_A, V4L2_RDS_BLOCK_B, V4L2_RDS_BLOCK_C, V4L2_RDS_BLOCK_D,
                             V4L2_RDS_BLOCK_C_ALT};
constexpr std::uint16_t kData[] = {0x0000, 0x5A3C, 0xFFFF, 0x8001, 0x2437};

TEST(RdsBlocksTest, TheCheckwordAndOffsetsAreTheStandards) {
  for (const std::uint16_t data : kData) {
    EXPECT_EQ(sdr::RdsCheckword(data) ^ kOffsets[0], Word(data, 0) & 0x3FF) << data;
    for (const unsigned id : kIds) {
      EXPECT_EQ(sdr::kRdsOffsetWords[id], kOffsets[id]);
      EXPECT_EQ(sdr::RdsRemainder(Word(data, id)), kOffsets[id]);
    }
  }
}

// Each case: an error pattern's bits, the first at the word's highest bit, put at every
// place in the word; corrected (and flagged so) or flagged as an error.
struct Burst {
  std::uint32_t pattern;
  unsigned length;
  bool corrected;
};
constexpr Burst kBursts[] = {{0b1, 1, true},      {0b11, 2, true},     {0b101, 3, false},
                             {0b111, 3, false},   {0b1001, 4, false},  {0b1111, 4, false},
                             {0b10001, 5, false}, {0b11011, 5, false}, {0b10101, 5, false}};

TEST(RdsBlocksTest, BurstsOfUpToTwoBitsAreCorrectedAndLongerOnesFlagged) {
  for (const unsigned id : kIds) {
    for (const std::uint16_t data : kData) {
      const std::uint32_t word = Word(data, id);
      const v4l2_rds_data whole = sdr::RdsBlockFrom(word, id);
      EXPECT_EQ(whole.block, id);
      EXPECT_EQ(Data(whole), data);
      for (const Burst& burst : kBursts) {
        for (unsigned shift = 0; shift + burst.length <= 26; ++shift) {
          SCOPED_TRACE(testing::Message() << "id " << id << " data " << data << " burst "
                                          << burst.pattern << " at " << shift);
          const v4l2_rds_data block = sdr::RdsBlockFrom(word ^ (burst.pattern << shift), id);
          if (burst.corrected) {
            EXPECT_EQ(block.block, id | V4L2_RDS_BLOCK_CORRECTED);
            EXPECT_EQ(Data(block), data);
          } else {
            EXPECT_EQ(block.block, id | V4L2_RDS_BLOCK_ERROR);
          }
        }
      }
    }
  }
}

// Three bits wrong anywhere: never a block given as whole, unless the error is itself a code
// word (bits 0, 10 and 19, for one: the code's distance is 3), which no check can see. A
// correction may then make another block's data, flagged as corrected.
TEST(RdsBlocksTest, ThreeBitsWrongAnywhereAreNeverPassedAsAWholeBlock) {
  const std::uint32_t word = Word(0x5A3C, V4L2_RDS_BLOCK_B);
  unsigned unseen = 0;
  for (unsigned a = 0; a < 26; ++a) {
    for (unsigned b = a + 1; b < 26; ++b) {
      for (unsigned c = b + 1; c < 26; ++c) {
        const std::uint32_t error = (1u << a) ^ (1u << b) ^ (1u << c);
        if (Word(static_cast<std::uint16_t>(error >> 10), V4L2_RDS_BLOCK_A) ==
            (error ^ kOffsets[V4L2_RDS_BLOCK_A])) {
          ++unseen;
          continue;
        }
        const v4l2_rds_data block = sdr::RdsBlockFrom(word ^ error, V4L2_RDS_BLOCK_B);
        EXPECT_NE(block.block, V4L2_RDS_BLOCK_B) << a << " " << b << " " << c;
        EXPECT_EQ(block.block & V4L2_RDS_BLOCK_MSK, V4L2_RDS_BLOCK_B);
      }
    }
  }
  EXPECT_LT(unseen, 20u);
}

// A whole block where another belongs is never that one whole (some offset words differ by
// what a two-bit burst leaves, so it may come as that one corrected).
TEST(RdsBlocksTest, AWholeBlockOutOfItsPlaceIsNeverAnotherWhole) {
  for (const unsigned sent : kIds) {
    for (const unsigned expected : kIds) {
      if (sent == expected) continue;
      const v4l2_rds_data block = sdr::RdsBlockFrom(Word(0x1234, sent), expected);
      EXPECT_NE(block.block, expected) << sent << " at " << expected;
      EXPECT_EQ(block.block & V4L2_RDS_BLOCK_MSK, expected);
    }
  }
  // The third block of a group whose block B did not come is C or C', as it says.
  EXPECT_EQ(sdr::RdsBlockFrom(Word(0x1234, V4L2_RDS_BLOCK_C), sdr::kRdsBlockCEither).block,
            V4L2_RDS_BLOCK_C);
  EXPECT_EQ(sdr::RdsBlockFrom(Word(0x1234, V4L2_RDS_BLOCK_C_ALT), sdr::kRdsBlockCEither).block,
            V4L2_RDS_BLOCK_C_ALT);
}

class RdsSyncTest : public testing::Test {
 protected:
  void Push(std::uint32_t word) {
    for (int bit = 25; bit >= 0; --bit) sync_.Push((word >> bit) & 1, &blocks_);
  }
  void Group(std::uint16_t pi, bool versionB = false) {
    const std::uint16_t b = versionB ? 0x0800 : 0x0000;
    Push(Word(pi, V4L2_RDS_BLOCK_A));
    Push(Word(b, V4L2_RDS_BLOCK_B));
    Push(versionB ? Word(pi, V4L2_RDS_BLOCK_C_ALT) : Word(0x4142, V4L2_RDS_BLOCK_C));
    Push(Word(0x4344, V4L2_RDS_BLOCK_D));
  }
  void Noise(unsigned bits) {
    for (unsigned i = 0; i < bits; ++i) sync_.Push(random_() & 1, &blocks_);
  }
  std::vector<unsigned> Ids() const {
    std::vector<unsigned> ids;
    for (const auto& block : blocks_) ids.push_back(block.block);
    return ids;
  }

  sdr::RdsBlockSync sync_;
  std::vector<v4l2_rds_data> blocks_;
  std::mt19937 random_{5};
};

TEST_F(RdsSyncTest, SyncComesWithTwoBlocksInOrderAndEachBlockThenInItsPlace) {
  Noise(37);
  // One block alone is no sync.
  Push(Word(0x5A3C, V4L2_RDS_BLOCK_D));
  Noise(26);
  EXPECT_FALSE(sync_.Synced());
  Group(0x5A3C);
  EXPECT_TRUE(sync_.Synced());
  Group(0x5A3C, true);
  const std::vector<unsigned> expected = {V4L2_RDS_BLOCK_A,     V4L2_RDS_BLOCK_B, V4L2_RDS_BLOCK_C,
                                          V4L2_RDS_BLOCK_D,     V4L2_RDS_BLOCK_A, V4L2_RDS_BLOCK_B,
                                          V4L2_RDS_BLOCK_C_ALT, V4L2_RDS_BLOCK_D};
  EXPECT_EQ(Ids(), expected);
  EXPECT_EQ(Data(blocks_[0]), 0x5A3C);
  EXPECT_EQ(Data(blocks_[7]), 0x4344);
}

TEST_F(RdsSyncTest, SyncHoldsThroughAFewBadBlocksAndIsLostAfterTooMany) {
  Group(0x5A3C);
  Group(0x5A3C);
  blocks_.clear();
  // Eight in a row, then whole groups again.
  for (unsigned i = 0; i < 2; ++i) {
    Push(Word(0x5A3C, V4L2_RDS_BLOCK_A) ^ 0b111);
    Push(Word(0, V4L2_RDS_BLOCK_B) ^ 0b111);
    Push(Word(0x4142, V4L2_RDS_BLOCK_C) ^ 0b111);
    Push(Word(0x4344, V4L2_RDS_BLOCK_D) ^ 0b111);
  }
  EXPECT_TRUE(sync_.Synced());
  Group(0x5A3C);
  ASSERT_EQ(blocks_.size(), 12u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(blocks_[i].block & V4L2_RDS_BLOCK_ERROR) << i;
  EXPECT_EQ(blocks_[8].block, V4L2_RDS_BLOCK_A);
  EXPECT_EQ(Data(blocks_[8]), 0x5A3C);
  // Ten in a row lose it: the tenth is the last block given.
  blocks_.clear();
  for (unsigned i = 0; i < 3; ++i) {
    Push(Word(0x5A3C, V4L2_RDS_BLOCK_A) ^ 0b111);
    Push(Word(0, V4L2_RDS_BLOCK_B) ^ 0b111);
    Push(Word(0x4142, V4L2_RDS_BLOCK_C) ^ 0b111);
    Push(Word(0x4344, V4L2_RDS_BLOCK_D) ^ 0b111);
  }
  EXPECT_EQ(blocks_.size(), sdr::RdsBlockSync::kLostAfterRow);
  EXPECT_FALSE(sync_.Synced());
  // Then two whole blocks in order bring it back.
  blocks_.clear();
  Group(0x5A3C);
  EXPECT_TRUE(sync_.Synced());
  EXPECT_EQ(blocks_.size(), 4u);  // A and B, which gave it, then C and D
}

// A corrected PI that is not the one that came whole is flagged: a wrong correction would
// otherwise make the decoder take the station for another.
TEST_F(RdsSyncTest, ACorrectedPiThatDiffersIsAnError) {
  Group(0x5A3C);
  blocks_.clear();
  Push(Word(0x5A3D, V4L2_RDS_BLOCK_A) ^ 0b11000);
  Push(Word(0, V4L2_RDS_BLOCK_B));
  Push(Word(0x5A3C, V4L2_RDS_BLOCK_C) ^ 0b1);
  Push(Word(0x5A3C, V4L2_RDS_BLOCK_D));
  Push(Word(0x5A3C, V4L2_RDS_BLOCK_A) ^ 0b100);
  const std::vector<unsigned> expected = {V4L2_RDS_BLOCK_A | V4L2_RDS_BLOCK_ERROR, V4L2_RDS_BLOCK_B,
                                          V4L2_RDS_BLOCK_C | V4L2_RDS_BLOCK_CORRECTED,
                                          V4L2_RDS_BLOCK_D,
                                          V4L2_RDS_BLOCK_A | V4L2_RDS_BLOCK_CORRECTED};
  EXPECT_EQ(Ids(), expected);
  EXPECT_EQ(Data(blocks_[4]), 0x5A3C);
}

}  // namespace
