#include "platform/sdr/rds_demodulator.h"

#include <algorithm>
#include <cmath>

#include "platform/sdr/liquid.h"

namespace sdr {

namespace {

constexpr double kSubcarrierHz = 57'000;
// A biphase symbol's halves come at twice the bit rate, 1187.5 bit/s.
constexpr double kHalfSymbolRate = 2 * 1187.5;
// The first decimation takes the mixed-down multiplex from 240 kHz to 24 kHz: 61 taps pass the
// subcarrier's 2.4 kHz either side and stop from 16.8 kHz, below the 21.6 kHz that the
// decimation would fold into it.
constexpr unsigned kDecimation = 10;
constexpr unsigned kDecimationTaps = 61;
constexpr float kDecimationCutoff = 0.04f;  // of the input's rate: 9.6 kHz
constexpr float kStopbandDb = 60;
// Then four samples a half-symbol (9.5 kHz), cut at 3 kHz, clear of the stereo difference's
// upper sideband, which ends 4 kHz below the subcarrier.
constexpr unsigned kSamplesPerHalf = 4;
constexpr unsigned kResamplerHalfLength = 12;
constexpr float kResamplerCutoff = 0.125f;  // of 24 kHz
constexpr unsigned kFilterBank = 32;
// The symbols' clock wants them at a level of about 1, whatever the station's injection (2 to
// 10 % of the deviation) and the noise: its timing error is not normalised, so that a weak
// subcarrier would leave the clock where it started. The gain follows within some 50 ms, from
// where a subcarrier of 4 % would put it.
constexpr float kLevelBandwidth = 0.002f;
constexpr float kFirstGain = 50;
// The symbols' clock: a root-raised-cosine matched filter of roll-off 1, the shape that the
// transmitter gives the halves with its own, so that the two make a raised cosine without
// intersymbol interference; its loop follows within a few per cent of the symbol rate.
constexpr unsigned kMatchedFilterSymbols = 3;
constexpr float kRollOff = 1.0f;
constexpr float kTimingBandwidth = 0.02f;
// The carrier's phase, half-symbol by half-symbol: a second-order loop of some 15 Hz, which
// follows the few hertz that the stick's clock puts the subcarrier off and leaves the noise.
constexpr float kCarrierBandwidth = 0.002f;
// The halves' pairing is judged over some 100 halves.
constexpr float kPairingSmoothing = 0.01f;

}  // namespace

struct RdsDemodulator::Objects {
  nco_crcf mixer = nullptr;
  firdecim_crcf decimator = nullptr;
  resamp_crcf resampler = nullptr;
  agc_crcf level = nullptr;
  symsync_crcf clock = nullptr;
  nco_crcf carrier = nullptr;
};

RdsDemodulator::RdsDemodulator(double inputRate) : objects_(new Objects), inputRate_(inputRate) {
  objects_->mixer = nco_crcf_create(LIQUID_VCO);
  float taps[kDecimationTaps];
  if (liquid_firdes_kaiser(kDecimationTaps, kDecimationCutoff, kStopbandDb, 0.0f, taps) == 0) {
    // Unit gain at the subcarrier.
    float sum = 0;
    for (const float tap : taps) sum += tap;
    for (float& tap : taps) tap /= sum;
    objects_->decimator = firdecim_crcf_create(kDecimation, taps, kDecimationTaps);
  }
  const double decimatedRate = inputRate / kDecimation;
  objects_->resampler =
      resamp_crcf_create(static_cast<float>(kSamplesPerHalf * kHalfSymbolRate / decimatedRate),
                         kResamplerHalfLength, kResamplerCutoff, kStopbandDb, kFilterBank);
  objects_->level = agc_crcf_create();
  if (objects_->level) agc_crcf_set_bandwidth(objects_->level, kLevelBandwidth);
  objects_->clock = symsync_crcf_create_rnyquist(LIQUID_FIRFILT_RRC, kSamplesPerHalf,
                                                 kMatchedFilterSymbols, kRollOff, kFilterBank);
  if (objects_->clock) symsync_crcf_set_lf_bw(objects_->clock, kTimingBandwidth);
  objects_->carrier = nco_crcf_create(LIQUID_VCO);
  if (objects_->carrier) nco_crcf_pll_set_bandwidth(objects_->carrier, kCarrierBandwidth);
  Reset();
}

RdsDemodulator::~RdsDemodulator() {
  if (objects_->mixer) nco_crcf_destroy(objects_->mixer);
  if (objects_->decimator) firdecim_crcf_destroy(objects_->decimator);
  if (objects_->resampler) resamp_crcf_destroy(objects_->resampler);
  if (objects_->level) agc_crcf_destroy(objects_->level);
  if (objects_->clock) symsync_crcf_destroy(objects_->clock);
  if (objects_->carrier) nco_crcf_destroy(objects_->carrier);
  delete objects_;
}

bool RdsDemodulator::Ok() const {
  return objects_->mixer && objects_->decimator && objects_->resampler && objects_->level &&
         objects_->clock && objects_->carrier;
}

void RdsDemodulator::Reset() {
  if (!Ok()) return;
  nco_crcf_reset(objects_->mixer);
  nco_crcf_set_frequency(objects_->mixer,
                         static_cast<float>(2 * M_PI * kSubcarrierHz / inputRate_));
  firdecim_crcf_reset(objects_->decimator);
  resamp_crcf_reset(objects_->resampler);
  agc_crcf_reset(objects_->level);
  agc_crcf_set_gain(objects_->level, kFirstGain);
  symsync_crcf_reset(objects_->clock);
  nco_crcf_reset(objects_->carrier);
  carried_ = 0;
  previousHalf_ = 0;
  half_ = 0;
  pairing_[0] = pairing_[1] = 0;
  previousBit_ = 0;
  sync_.Reset();
}

void RdsDemodulator::Process(const float* multiplex, std::size_t count,
                             std::vector<v4l2_rds_data>* blocks) {
  // The samples that the last call left short of a decimated one come first.
  mixed_.resize(carried_ + count);
  for (std::size_t i = 0; i < count; ++i) mixed_[carried_ + i] = multiplex[i];
  nco_crcf_mix_block_down(objects_->mixer, mixed_.data() + carried_, mixed_.data() + carried_,
                          static_cast<unsigned>(count));
  const auto decimated = static_cast<unsigned>(mixed_.size() / kDecimation);
  decimated_.resize(decimated);
  firdecim_crcf_execute_block(objects_->decimator, mixed_.data(), decimated, decimated_.data());
  const std::size_t used = std::size_t{decimated} * kDecimation;
  carried_ = static_cast<unsigned>(mixed_.size() - used);
  std::copy(mixed_.begin() + static_cast<std::ptrdiff_t>(used), mixed_.end(), mixed_.begin());
  if (decimated == 0) return;
  resampled_.resize(decimated + 8);
  unsigned resampled = 0;
  resamp_crcf_execute_block(objects_->resampler, decimated_.data(), decimated, resampled_.data(),
                            &resampled);
  agc_crcf_execute_block(objects_->level, resampled_.data(), resampled, resampled_.data());
  // The clock's rate is a loop's, unbounded: room for four times the symbols expected, and a
  // clock that made more than twice as many has run away (long noise) and starts again.
  const unsigned expected = resampled / kSamplesPerHalf;
  symbols_.resize(4 * std::size_t{expected} + 16);
  unsigned symbols = 0;
  symsync_crcf_execute(objects_->clock, resampled_.data(), resampled, symbols_.data(), &symbols);
  if (symbols > 2 * expected + 8) {
    symsync_crcf_reset(objects_->clock);
    symbols = 0;
  }
  for (unsigned i = 0; i < symbols; ++i) Symbol(symbols_[i], blocks);
}

void RdsDemodulator::Symbol(std::complex<float> symbol, std::vector<v4l2_rds_data>* blocks) {
  std::complex<float> rotated;
  nco_crcf_mix_down(objects_->carrier, symbol, &rotated);
  // A Costas loop for BPSK: the phase's error against the nearer of the two points, whatever
  // the amplitude.
  const float real = rotated.real();
  const float error = std::atan2(real >= 0 ? rotated.imag() : -rotated.imag(), std::abs(real));
  nco_crcf_pll_step(objects_->carrier, error);
  nco_crcf_step(objects_->carrier);
  // A bit's two halves are opposite: the pairing whose differences run larger is the bits'.
  const float difference = previousHalf_ - real;
  previousHalf_ = real;
  const unsigned parity = half_++ & 1;
  pairing_[parity] += kPairingSmoothing * (std::abs(difference) - pairing_[parity]);
  if (pairing_[parity] < pairing_[parity ^ 1]) return;
  const unsigned bit = difference > 0 ? 1 : 0;
  sync_.Push(bit ^ previousBit_, blocks);
  previousBit_ = bit;
}

}  // namespace sdr
