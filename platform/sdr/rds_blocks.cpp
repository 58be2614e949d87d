#include "platform/sdr/rds_blocks.h"

#include <bit>

namespace sdr {

namespace {

constexpr std::uint32_t kGenerator = 0x5B9;  // x^10 + x^8 + x^7 + x^5 + x^4 + x^3 + 1
constexpr unsigned kCheckBits = 10;
constexpr std::uint32_t kWordMask = (1u << kRdsBlockBits) - 1;
constexpr std::uint8_t kNoBlock = 0xFF;

constexpr std::uint16_t Remainder(std::uint32_t word) {
  for (int bit = kRdsBlockBits - 1; bit >= static_cast<int>(kCheckBits); --bit) {
    if (word & (1u << bit)) word ^= kGenerator << (bit - kCheckBits);
  }
  return static_cast<std::uint16_t>(word);
}

// The error bursts of one and two bits by the remainder that each leaves: 0 where none does.
// Each remainder belongs to one burst at most (the code tells all bursts of up to five bits
// apart), which the table's making checks.
struct BurstTable {
  std::array<std::uint32_t, 1u << kCheckBits> burst{};
  constexpr BurstTable() {
    for (std::uint32_t pattern : {1u, 3u}) {
      for (unsigned shift = 0; (pattern << shift) <= kWordMask; ++shift) {
        const std::uint32_t error = pattern << shift;
        std::uint32_t& slot = burst[Remainder(error)];
        if (slot != 0) throw "two bursts leave one remainder";
        slot = error;
      }
    }
  }
};
constexpr BurstTable kBursts;

std::uint8_t Flagged(unsigned id, std::uint8_t flags) {
  return static_cast<std::uint8_t>(id | flags);
}

v4l2_rds_data Block(std::uint32_t word, unsigned id, std::uint8_t flags) {
  const auto data = static_cast<std::uint16_t>(word >> kCheckBits);
  return {static_cast<std::uint8_t>(data & 0xFF), static_cast<std::uint8_t>(data >> 8),
          Flagged(id, flags)};
}

// The id of the block whose offset word a whole word carries, or kNoBlock.
std::uint8_t WholeBlock(std::uint32_t word) {
  const std::uint16_t remainder = Remainder(word);
  for (unsigned id = 0; id < kRdsOffsetWords.size(); ++id) {
    if (kRdsOffsetWords[id] == remainder) return static_cast<std::uint8_t>(id);
  }
  return kNoBlock;
}

// The block after id in a group.
unsigned Next(unsigned id) {
  switch (id) {
    case V4L2_RDS_BLOCK_A:
      return V4L2_RDS_BLOCK_B;
    case V4L2_RDS_BLOCK_B:
      return V4L2_RDS_BLOCK_C;
    case V4L2_RDS_BLOCK_C:
    case V4L2_RDS_BLOCK_C_ALT:
      return V4L2_RDS_BLOCK_D;
    default:
      return V4L2_RDS_BLOCK_A;
  }
}

// Whether the block with id `got` may stand where `expected` does (C' where C does).
bool Fits(unsigned got, unsigned expected) {
  return got == expected || (expected == V4L2_RDS_BLOCK_C && got == V4L2_RDS_BLOCK_C_ALT);
}

}  // namespace

std::uint16_t RdsCheckword(std::uint16_t data) {
  return Remainder(static_cast<std::uint32_t>(data) << kCheckBits);
}

std::uint16_t RdsRemainder(std::uint32_t word) {
  return Remainder(word & kWordMask);
}

v4l2_rds_data RdsBlockFrom(std::uint32_t word, unsigned expected) {
  word &= kWordMask;
  const std::uint16_t remainder = Remainder(word);
  // Where the third block may be C or C', a correction is made only where it makes one of them
  // and not the other.
  unsigned ids[2] = {expected, expected};
  unsigned count = 1;
  if (expected == kRdsBlockCEither) {
    ids[0] = expected = V4L2_RDS_BLOCK_C;
    ids[count++] = V4L2_RDS_BLOCK_C_ALT;
  }
  for (unsigned i = 0; i < count; ++i) {
    if (remainder == kRdsOffsetWords[ids[i]]) return Block(word, ids[i], 0);
  }
  std::uint32_t correction = 0;
  unsigned corrected = expected;
  unsigned corrections = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (const std::uint32_t burst = kBursts.burst[remainder ^ kRdsOffsetWords[ids[i]]]) {
      correction = burst;
      corrected = ids[i];
      ++corrections;
    }
  }
  if (corrections == 1) return Block(word ^ correction, corrected, V4L2_RDS_BLOCK_CORRECTED);
  return Block(word, expected, V4L2_RDS_BLOCK_ERROR);
}

void RdsBlockSync::Reset() {
  *this = RdsBlockSync();
}

void RdsBlockSync::Push(unsigned bit, std::vector<v4l2_rds_data>* blocks) {
  word_ = ((word_ << 1) | (bit & 1)) & kWordMask;
  ++bits_;
  if (!synced_) {
    if (bits_ >= kRdsBlockBits) Acquire(blocks);
    return;
  }
  if (--untilBlock_ == 0) Give(blocks);
}

void RdsBlockSync::Acquire(std::vector<v4l2_rds_data>* blocks) {
  const std::size_t slot = bits_ % kRdsBlockBits;
  const std::uint8_t before = candidates_[slot];  // the block that ended 26 bits ago
  const std::uint32_t beforeWord = candidateWords_[slot];
  const std::uint8_t id = WholeBlock(word_);
  candidates_[slot] = id;
  candidateWords_[slot] = word_;
  if (id == kNoBlock || before == kNoBlock || bits_ < 2 * kRdsBlockBits) return;
  if (!Fits(id, Next(before))) return;
  synced_ = true;
  badInRow_ = 0;
  latestBad_ = 0;
  versionKnown_ = false;
  blocks->push_back(Block(beforeWord, before, 0));
  if (before == V4L2_RDS_BLOCK_A || before == V4L2_RDS_BLOCK_C_ALT) {
    pi_ = static_cast<std::uint16_t>(beforeWord >> kCheckBits);
  }
  if (before == V4L2_RDS_BLOCK_B) {
    versionB_ = (beforeWord >> (kCheckBits + 11)) & 1;
    versionKnown_ = true;
  }
  expected_ = id;
  Give(blocks);
}

void RdsBlockSync::Give(std::vector<v4l2_rds_data>* blocks) {
  unsigned expected = expected_;
  // C' where block B said version B, C where it said A; either where B did not come whole.
  if (expected == V4L2_RDS_BLOCK_C) {
    expected = !versionKnown_ ? kRdsBlockCEither : versionB_ ? V4L2_RDS_BLOCK_C_ALT : expected;
  }
  v4l2_rds_data block = RdsBlockFrom(word_, expected);
  const unsigned id = block.block & V4L2_RDS_BLOCK_MSK;
  if (id == V4L2_RDS_BLOCK_A || id == V4L2_RDS_BLOCK_C_ALT) {
    const auto pi = static_cast<std::uint16_t>(block.msb << 8 | block.lsb);
    if (!(block.block & (V4L2_RDS_BLOCK_CORRECTED | V4L2_RDS_BLOCK_ERROR))) {
      pi_ = pi;
    } else if ((block.block & V4L2_RDS_BLOCK_CORRECTED) && pi_ != pi) {
      block.block = static_cast<std::uint8_t>(id | V4L2_RDS_BLOCK_ERROR);
    }
  }
  blocks->push_back(block);
  const bool bad = (block.block & V4L2_RDS_BLOCK_ERROR) != 0;
  if (id == V4L2_RDS_BLOCK_B) {
    versionKnown_ = !bad;
    versionB_ = !bad && ((block.msb >> 3) & 1);
  }
  expected_ = Next(expected_);
  untilBlock_ = kRdsBlockBits;
  badInRow_ = bad ? badInRow_ + 1 : 0;
  latestBad_ = (latestBad_ << 1) | (bad ? 1 : 0);
  const std::uint64_t window = (std::uint64_t{1} << kLatest) - 1;
  if (badInRow_ >= kLostAfterRow ||
      static_cast<unsigned>(std::popcount(latestBad_ & window)) > kLostOfLatest) {
    // The PI stays: the station does too.
    const std::uint64_t bits = bits_;
    const std::uint32_t word = word_;
    const std::optional<std::uint16_t> pi = pi_;
    Reset();
    bits_ = bits;
    word_ = word;
    pi_ = pi;
  }
}

}  // namespace sdr
