#pragma once

#include <complex>
#include <cstddef>
#include <vector>

// Wideband FM from a stick's samples to mono sound: the station is mixed down from its offset
// within the captured span, decimated to the channel's rate, discriminated, de-emphasised and
// resampled to the sound's rate, all with liquid-dsp. What the channel held since the last
// reading is kept for the signal strength.
namespace sdr {

inline constexpr double kChannelRate = 240'000;
inline constexpr unsigned kSoundRate = 48'000;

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
  // given, at kSoundRate, 1.0 for the full deviation of 75 kHz.
  void Process(std::complex<float>* samples, std::size_t count, std::vector<float>* sound);
  // What the channel held since the last take (or the offset's change); starts afresh.
  ChannelReading TakeReading();
  const ChannelReading& Reading() const { return reading_; }

 private:
  struct Objects;
  Objects* objects_;
  double inputRate_;
  float deemphasisAlpha_;
  float deemphasised_ = 0;
  std::vector<std::complex<float>> channel_;
  unsigned carried_ = 0;  // a decimated sample waiting for its pair
  std::vector<float> discriminated_;
  double envelopeSum_ = 0;
  double envelopeSquares_ = 0;
  double offsetSum_ = 0;
  ChannelReading reading_;
};

// The signal on the 0 to 3 scale of a tuner: 0 unless the carrier sits within 25 kHz of the
// tuning (0.1 MHz beside a station its carrier fills the channel too, but off centre) and
// stands clear of the noise; then by its carrier-to-noise ratio.
int SignalLevel(const ChannelReading& reading);

}  // namespace sdr
