#pragma once

#include <linux/videodev2.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// RDS's data link: the bits that the demodulator decodes, after the differential decoding, cut
// into blocks of 26 bits (16 of data, a 10-bit checkword plus the block's offset word), given
// as a V4L2 driver gives them (struct v4l2_rds_data), so that the decoder that the V4L2 cards
// use takes them unchanged. No library does this part (libv4l2rds starts at the blocks).
namespace sdr {

inline constexpr unsigned kRdsBlockBits = 26;

// The offset words of the blocks A, B, C, D and C' (EN 50067 Annex A), indexed by the V4L2
// block ids (V4L2_RDS_BLOCK_A to V4L2_RDS_BLOCK_C_ALT).
inline constexpr std::array<std::uint16_t, 5> kRdsOffsetWords = {0x0FC, 0x198, 0x168, 0x1B4, 0x350};

// The checkword of 16 data bits without an offset: the remainder of data(x) x^10 divided by
// the generator x^10 + x^8 + x^7 + x^5 + x^4 + x^3 + 1.
std::uint16_t RdsCheckword(std::uint16_t data);
// The remainder of a 26-bit word (the block as sent, first bit highest): its offset word when
// it came whole, the offset word changed by the error's remainder otherwise.
std::uint16_t RdsRemainder(std::uint32_t word);

// Where a group's third block is C or C' (its block B did not come whole to tell which).
inline constexpr unsigned kRdsBlockCEither = 8;

// One block as a V4L2 driver gives it from a 26-bit word received where the block with the
// V4L2 id `expected` belongs (or kRdsBlockCEither): the data as it came, or corrected for an
// error burst of one or two bits (V4L2_RDS_BLOCK_CORRECTED), or flagged V4L2_RDS_BLOCK_ERROR.
// A longer burst is never corrected: the checkword tells all bursts of up to two bits apart
// from each other and from a block whole, but a correction of longer ones would also take more
// of the words that noise makes for a block. (The code sees every burst of up to ten bits, but
// not every three bits wrong apart, some of which are themselves code words; and some offset
// words differ by what a two-bit burst leaves, so that only the place in the group, which the
// sync knows, tells such a block corrected from another whole.)
v4l2_rds_data RdsBlockFrom(std::uint32_t word, unsigned expected);

// Block synchronisation on the bit stream. Without sync, every bit ends a candidate word: sync
// is acquired on two blocks that came whole, 26 bits apart, in the order of a group (A B, B C,
// B C', C D, C' D, D A). In sync, every 26th bit ends a block, given (corrected or flagged)
// in its place in the group; a corrected block A or C' whose PI is not the one that the latest
// such block that came whole carried is flagged as an error (a correction that makes another
// PI is more likely wrong than a new station, which a retune brings with a reset); sync is lost
// after kLostAfterRow uncorrectable blocks in a row, or more than kLostOfLatest of the latest
// kLatest, and looked for afresh.
class RdsBlockSync {
 public:
  static constexpr unsigned kLostAfterRow = 10;
  static constexpr unsigned kLatest = 50;
  static constexpr unsigned kLostOfLatest = 25;

  // Forgets every bit and the sync.
  void Reset();
  // One bit; appends the blocks that it completes, if any.
  void Push(unsigned bit, std::vector<v4l2_rds_data>* blocks);
  bool Synced() const { return synced_; }

 private:
  static constexpr std::array<std::uint8_t, kRdsBlockBits> NoCandidates() {
    std::array<std::uint8_t, kRdsBlockBits> none{};
    none.fill(0xFF);
    return none;
  }
  void Acquire(std::vector<v4l2_rds_data>* blocks);
  void Give(std::vector<v4l2_rds_data>* blocks);

  std::uint32_t word_ = 0;  // the latest 26 bits, the latest lowest
  std::uint64_t bits_ = 0;  // since the reset
  bool synced_ = false;
  unsigned expected_ = 0;    // the V4L2 id of the next block
  unsigned untilBlock_ = 0;  // bits until it is complete
  bool versionB_ = false;    // the group's version, from its block B
  bool versionKnown_ = false;
  std::optional<std::uint16_t> pi_;  // of the latest whole block A or C'
  unsigned badInRow_ = 0;
  std::uint64_t latestBad_ = 0;  // one bit per block, the latest lowest
  // For the acquisition: the id of the whole block that ended at each of the latest 26 bits
  // (0xFF for none), and its word.
  std::array<std::uint8_t, kRdsBlockBits> candidates_ = NoCandidates();
  std::array<std::uint32_t, kRdsBlockBits> candidateWords_{};
};

}  // namespace sdr
