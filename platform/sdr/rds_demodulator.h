#pragma once

#include <linux/videodev2.h>

#include <complex>
#include <cstddef>
#include <vector>

#include "platform/sdr/rds_blocks.h"

// RDS's physical layer, from the FM multiplex to the bits: the 57 kHz subcarrier (found by a
// loop of its own, so that a station without a pilot is decoded too) is mixed down, filtered
// and decimated, its symbols timed, its phase followed, and its biphase symbols and the
// differential coding undone; the bits go to the block synchronisation (rds_blocks.h). The
// 180-degree ambiguity of the carrier's phase, which inverts every bit, leaves the differential
// decoding's result as it is.
namespace sdr {

class RdsDemodulator {
 public:
  // inputRate: the multiplex's rate, kChannelRate.
  explicit RdsDemodulator(double inputRate);
  ~RdsDemodulator();
  RdsDemodulator(const RdsDemodulator&) = delete;
  RdsDemodulator& operator=(const RdsDemodulator&) = delete;

  // False where liquid-dsp could not make its objects.
  bool Ok() const;
  // Another station: forgets the signal and the sync.
  void Reset();
  // Takes in count samples of the multiplex (1.0 for the full deviation) and appends the blocks
  // that they complete.
  void Process(const float* multiplex, std::size_t count, std::vector<v4l2_rds_data>* blocks);
  // Whether the block synchronisation holds.
  bool Synced() const { return sync_.Synced(); }

 private:
  void Symbol(std::complex<float> symbol, std::vector<v4l2_rds_data>* blocks);

  struct Objects;
  Objects* objects_;
  double inputRate_;
  std::vector<std::complex<float>> mixed_;
  std::vector<std::complex<float>> decimated_;
  std::vector<std::complex<float>> resampled_;
  std::vector<std::complex<float>> symbols_;
  unsigned carried_ = 0;  // input samples kept for the decimator's next output
  // The biphase symbols' halves: the latest, which of the two ways of pairing them the signal
  // takes (the pair of a bit's halves differ most), and the latest bit before the differential
  // decoding.
  float previousHalf_ = 0;
  unsigned half_ = 0;
  float pairing_[2] = {0, 0};
  unsigned previousBit_ = 0;
  RdsBlockSync sync_;
};

}  // namespace sdr
