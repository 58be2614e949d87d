#pragma once

#include <linux/videodev2.h>

#include <complex>
#include <cstddef>
#include <vector>

#include "platform/sdr/rds_demodulator.h"

// Wideband FM from a stick's samples to stereo sound: the station is mixed down from its offset
// within the captured span, decimated to the channel's rate and discriminated; a phase-locked
// loop follows the 19 kHz pilot, whose doubled phase demodulates the difference of left and
// right at 38 kHz; both are de-emphasised and resampled to the sound's rate, all with
// liquid-dsp. Without a locked pilot the difference is left out (mono, left equal to right);
// a weak pilot or a noisy channel fades it toward mono rather than let it hiss. Where asked,
// the multiplex also goes to the RDS demodulator. What the channel held since the last reading
// is kept for the signal strength.
namespace sdr {

inline constexpr double kChannelRate = 240'000;
inline constexpr unsigned kSoundRate = 48'000;
inline constexpr unsigned kSoundChannels = 2;  // left, right

// The channel as the demodulator saw it over some samples.
struct ChannelReading {
  double meanOffsetHz = 0;    // the discriminator's mean: how far the carrier sits off the tuning
  double carrierToNoise = 0;  // from the envelope, which an FM carrier keeps constant
  std::size_t samples = 0;    // at kChannelRate
};

class FmDemodulator {
 public:
  // deemphasis: the time constant in seconds (50e-6 or 75e-6).
  FmDemodulator(double inputRate, double deemphasis);
  ~FmDemodulator();
  FmDemodulator(const FmDemodulator&) = delete;
  FmDemodulator& operator=(const FmDemodulator&) = delete;

  // False where liquid-dsp could not make its objects (its library is missing).
  bool Ok() const;
  // The station's frequency less the captured span's centre; starts the reading afresh.
  void SetOffset(double hz);
  // Takes in count samples at the input rate (overwritten); appends the sound, when sound is
  // given, at kSoundRate as frames of left and right, 1.0 for the full deviation of 75 kHz,
  // and, when blocks is given, the RDS blocks that the samples complete.
  void Process(std::complex<float>* samples, std::size_t count, std::vector<float>* sound,
               std::vector<v4l2_rds_data>* blocks = nullptr);
  // Whether the RDS demodulator's block synchronisation holds.
  bool RdsSynced() const { return rds_.Synced(); }
  // Whether the loop holds a pilot now, and for how many channel samples since the offset's
  // change it has had the chance to.
  bool PilotLocked() const { return locked_; }
  std::size_t SinceOffset() const { return sinceOffset_; }
  // How much of the difference the sound carries now: 0 (mono) to 1 (full stereo).
  float Blend() const { return blend_; }
  // What the channel held since the last take (or the offset's change); starts afresh.
  ChannelReading TakeReading();
  const ChannelReading& Reading() const { return reading_; }

 private:
  void MeasureDifferenceNoise(unsigned count);

  struct Objects;
  Objects* objects_;
  double inputRate_;
  float deemphasisAlpha_;
  float deemphasised_ = 0;
  std::vector<std::complex<float>> channel_;
  unsigned carried_ = 0;  // a decimated sample waiting for its pair
  std::vector<float> discriminated_;
  std::vector<float> difference_;
  std::vector<float> sumSound_;
  std::vector<float> differenceSound_;
  float differenceDeemphasised_ = 0;
  // The pilot: its in-phase and quadrature parts against the loop's oscillator, and the slower
  // mean of the in-phase part that tells whether there is one.
  float pilotI_ = 0;
  float pilotQ_ = 0;
  float pilotLevel_ = 0;
  float differenceNoise_ = 0;    // the subcarrier's quadrature part's mean square, as heard
  unsigned measuredBlocks_ = 0;  // since the offset's change
  std::vector<float> quadrature_;
  std::vector<float> quadratureSound_;
  bool locked_ = false;
  float blend_ = 0;
  std::size_t sinceOffset_ = 0;
  double envelopeSum_ = 0;
  double envelopeSquares_ = 0;
  double offsetSum_ = 0;
  ChannelReading reading_;
  RdsDemodulator rds_{kChannelRate};
};

// The signal on the 0 to 3 scale of a tuner: 0 unless the carrier sits within 25 kHz of the
// tuning (0.1 MHz beside a station its carrier fills the channel too, but off centre) and
// stands clear of the noise; then by its carrier-to-noise ratio.
int SignalLevel(const ChannelReading& reading);

}  // namespace sdr
