#include "platform/sdr/demodulator.h"

#include <algorithm>
#include <cmath>

#include "platform/sdr/liquid.h"

namespace sdr {

namespace {

constexpr double kFullDeviationHz = 75'000;
constexpr float kStopbandDb = 70;
// The decimator makes twice the channel's rate, whose band stays clear of what its own stages
// fold back (a neighbour 0.2 MHz away, a stick's DC offset); the channel filter, 96 kHz either
// side, then halves it.
constexpr double kDecimatedRate = 2 * kChannelRate;
constexpr unsigned kChannelTaps = 97;
constexpr float kChannelCutoff = 96'000 / kDecimatedRate;
constexpr unsigned kSoundHalfLength = 24;
constexpr float kSoundCutoff = 0.075f;  // of kChannelRate: 18 kHz
constexpr unsigned kSoundFilters = 64;
// The noise that the difference would add is judged where it is heard, up to 15 kHz: above
// it the subcarrier's quadrature part also holds what a station sends at 57 kHz (RDS).
constexpr float kHeardCutoff = 0.0625f;  // of kChannelRate

constexpr double kPilotHz = 19'000;
// The loop's parts: the pilot's in-phase and quadrature parts pass one pole at 600 Hz (more
// poles delay the loop's phase detector and leave the loop a degree or more behind), the loop
// itself follows within some 50 Hz, and the pilot's level is judged over about 10 ms.
constexpr float kPilotBandwidth = 2e-6f;
const float kPilotSmoothing = static_cast<float>(1 - std::exp(-2 * M_PI * 600 / kChannelRate));
const float kLevelSmoothing = static_cast<float>(1 - std::exp(-1 / (0.010 * kChannelRate)));
// A pilot sent at 9% of the full deviation reads about 0.045 in phase: held from 0.02, lost
// below 0.012.
constexpr float kLockLevel = 0.02f;
constexpr float kUnlockLevel = 0.012f;
// The discriminator takes the phase's step from one sample to the next, whose gain falls as
// sin(x)/x of x = pi f / rate: 0.96 at 38 kHz, which the difference makes up for.
const float kDifferenceDroop = static_cast<float>((M_PI * 2 * kPilotHz / kChannelRate) /
                                                  std::sin(M_PI * 2 * kPilotHz / kChannelRate));
// The blend by the pilot's power over the noise that the difference would add up to 15 kHz (a
// tenth of the deviation against the difference's 0.9, some 19 dB more): full stereo from
// 16 dB, where the difference comes 35 dB above its noise (a strong station reads about 17,
// where the chain's own crosstalk bounds it), none below 14 dB (33 dB), where a listener hears
// the hiss. The noise is averaged over some 0.7 s (from the loop's first 70 ms of lock on,
// which still hold its settling); the blend follows at once for 200 ms, then within about
// 0.5 s: a blend that followed the noise's every swing would modulate the difference audibly.
constexpr double kMonoBelowDb = 14;
constexpr double kStereoFromDb = 16;
// From block to block (7 ms each).
constexpr float kNoiseSmoothing = 0.01f;
constexpr unsigned kSettlingBlocks = 10;
constexpr unsigned kFirstBlocks = 30;  // the blend's first 200 ms, when it follows at once
const float kFirstBlendSmoothing = static_cast<float>(1 - std::exp(-1 / (0.030 * kChannelRate)));
const float kBlendSmoothing = static_cast<float>(1 - std::exp(-1 / (0.500 * kChannelRate)));

float BlendFor(double pilotToNoise) {
  const double db = 10 * std::log10(std::max(pilotToNoise, 1e-9));
  return static_cast<float>(
      std::clamp((db - kMonoBelowDb) / (kStereoFromDb - kMonoBelowDb), 0.0, 1.0));
}

}  // namespace

struct FmDemodulator::Objects {
  nco_crcf mixer = nullptr;
  msresamp_crcf decimator = nullptr;
  firdecim_crcf channel = nullptr;
  freqdem discriminator = nullptr;
  nco_crcf pilot = nullptr;
  resamp_rrrf sound = nullptr;
  resamp_rrrf difference = nullptr;
  resamp_rrrf quadrature = nullptr;
};

FmDemodulator::FmDemodulator(double inputRate, double deemphasis)
    : objects_(new Objects),
      inputRate_(inputRate),
      deemphasisAlpha_(static_cast<float>(1.0 - std::exp(-1.0 / (deemphasis * kChannelRate)))) {
  objects_->mixer = nco_crcf_create(LIQUID_VCO);
  objects_->decimator =
      msresamp_crcf_create(static_cast<float>(kDecimatedRate / inputRate), kStopbandDb);
  float taps[kChannelTaps];
  if (liquid_firdes_kaiser(kChannelTaps, kChannelCutoff, kStopbandDb, 0.0f, taps) == 0) {
    objects_->channel = firdecim_crcf_create(2, taps, kChannelTaps);
  }
  objects_->discriminator = freqdem_create(static_cast<float>(kFullDeviationHz / kChannelRate));
  objects_->pilot = nco_crcf_create(LIQUID_VCO);
  if (objects_->pilot) {
    nco_crcf_set_frequency(objects_->pilot, static_cast<float>(2 * M_PI * kPilotHz / kChannelRate));
    nco_crcf_pll_set_bandwidth(objects_->pilot, kPilotBandwidth);
  }
  objects_->sound = resamp_rrrf_create(static_cast<float>(kSoundRate / kChannelRate),
                                       kSoundHalfLength, kSoundCutoff, kStopbandDb, kSoundFilters);
  objects_->difference =
      resamp_rrrf_create(static_cast<float>(kSoundRate / kChannelRate), kSoundHalfLength,
                         kSoundCutoff, kStopbandDb, kSoundFilters);
  objects_->quadrature =
      resamp_rrrf_create(static_cast<float>(kSoundRate / kChannelRate), kSoundHalfLength,
                         kHeardCutoff, kStopbandDb, kSoundFilters);
}

FmDemodulator::~FmDemodulator() {
  if (objects_->mixer) nco_crcf_destroy(objects_->mixer);
  if (objects_->decimator) msresamp_crcf_destroy(objects_->decimator);
  if (objects_->channel) firdecim_crcf_destroy(objects_->channel);
  if (objects_->discriminator) freqdem_destroy(objects_->discriminator);
  if (objects_->pilot) nco_crcf_destroy(objects_->pilot);
  if (objects_->sound) resamp_rrrf_destroy(objects_->sound);
  if (objects_->difference) resamp_rrrf_destroy(objects_->difference);
  if (objects_->quadrature) resamp_rrrf_destroy(objects_->quadrature);
  delete objects_;
}

bool FmDemodulator::Ok() const {
  return objects_->mixer && objects_->decimator && objects_->channel && objects_->discriminator &&
         objects_->pilot && objects_->sound && objects_->difference && objects_->quadrature &&
         rds_.Ok();
}

void FmDemodulator::SetOffset(double hz) {
  nco_crcf_set_frequency(objects_->mixer, static_cast<float>(2 * M_PI * hz / inputRate_));
  // Another station: its pilot, if it has one, is found afresh, in mono meanwhile.
  pilotI_ = pilotQ_ = pilotLevel_ = differenceNoise_ = 0;
  measuredBlocks_ = 0;
  locked_ = false;
  blend_ = 0;
  sinceOffset_ = 0;
  rds_.Reset();
  TakeReading();
}

void FmDemodulator::Process(std::complex<float>* samples, std::size_t count,
                            std::vector<float>* sound, std::vector<v4l2_rds_data>* blocks) {
  const auto n = static_cast<unsigned>(count);
  nco_crcf_mix_block_down(objects_->mixer, samples, samples, n);
  // What the decimator made, after the odd sample that the last block left over.
  channel_.resize(1 + count / 2 + 64);
  unsigned made = 0;
  msresamp_crcf_execute(objects_->decimator, samples, n, channel_.data() + carried_, &made);
  const unsigned pairs = (carried_ + made) / 2;
  firdecim_crcf_execute_block(objects_->channel, channel_.data(), pairs, channel_.data());
  const bool odd = (carried_ + made) % 2 != 0;
  if (odd) channel_[pairs] = channel_[2 * pairs];
  const unsigned decimated = pairs;
  discriminated_.resize(decimated);
  freqdem_demodulate_block(objects_->discriminator, channel_.data(), decimated,
                           discriminated_.data());
  if (blocks) rds_.Process(discriminated_.data(), decimated, blocks);
  double blockEnvelope = 0;
  double blockSquares = 0;
  for (unsigned i = 0; i < decimated; ++i) {
    const double envelope = std::abs(channel_[i]);
    blockEnvelope += envelope;
    blockSquares += envelope * envelope;
    offsetSum_ += discriminated_[i];
  }
  envelopeSum_ += blockEnvelope;
  envelopeSquares_ += blockSquares;
  // The blend follows how far the pilot stands above the noise that the difference would bring:
  // the subcarrier's quadrature part, which carries nothing but that noise.
  const bool measure = sound && locked_;
  // The pilot's power is twice the square of its in-phase part.
  const float target = locked_ && differenceNoise_ > 0
                           ? BlendFor(2 * pilotLevel_ * pilotLevel_ / differenceNoise_)
                           : 0.0f;
  const float smoothing =
      measuredBlocks_ < kSettlingBlocks + kFirstBlocks ? kFirstBlendSmoothing : kBlendSmoothing;
  if (measure) quadrature_.resize(decimated);
  difference_.resize(decimated);
  for (unsigned i = 0; i < decimated; ++i) {
    const float multiplex = discriminated_[i];
    float sine = 0;
    float cosine = 0;
    nco_crcf_sincos(objects_->pilot, &sine, &cosine);
    pilotI_ += kPilotSmoothing * (multiplex * cosine - pilotI_);
    pilotQ_ += kPilotSmoothing * (multiplex * sine - pilotQ_);
    pilotLevel_ += kLevelSmoothing * (pilotI_ - pilotLevel_);
    nco_crcf_pll_step(objects_->pilot, std::atan2(-pilotQ_, pilotI_));
    nco_crcf_step(objects_->pilot);
    // The pilot is sin(wt) as sent, the loop's phase wt - pi/2, and the subcarrier sin(2wt):
    // -sin of twice the loop's phase. Twice the subcarrier brings the difference back whole.
    const float difference = -4 * kDifferenceDroop * sine * cosine * multiplex;
    if (measure) {
      // Without the pilot, whose product would stand at 19 kHz.
      const float unpiloted = multiplex - 2 * pilotI_ * cosine;
      quadrature_[i] = 2 * kDifferenceDroop * (cosine * cosine - sine * sine) * unpiloted;
    }
    differenceDeemphasised_ += deemphasisAlpha_ * (difference - differenceDeemphasised_);
    blend_ += smoothing * (target - blend_);
    difference_[i] = blend_ * differenceDeemphasised_;
    deemphasised_ += deemphasisAlpha_ * (multiplex - deemphasised_);
    discriminated_[i] = deemphasised_;
  }
  locked_ = pilotLevel_ >= (locked_ ? kUnlockLevel : kLockLevel);
  sinceOffset_ += decimated;
  if (odd) channel_[0] = channel_[pairs];
  carried_ = odd ? 1 : 0;
  reading_.samples += decimated;
  if (!sound || decimated == 0) return;
  sumSound_.resize(decimated / 4 + 16);
  differenceSound_.resize(decimated / 4 + 16);
  unsigned played = 0;
  unsigned differences = 0;
  resamp_rrrf_execute_block(objects_->sound, discriminated_.data(), decimated, sumSound_.data(),
                            &played);
  resamp_rrrf_execute_block(objects_->difference, difference_.data(), decimated,
                            differenceSound_.data(), &differences);
  if (measure) MeasureDifferenceNoise(decimated);
  // Both resamplers take the same samples at the same rate, so they make as many.
  const unsigned frames = std::min(played, differences);
  const std::size_t before = sound->size();
  sound->resize(before + kSoundChannels * frames);
  float* out = sound->data() + before;
  for (unsigned i = 0; i < frames; ++i) {
    out[2 * i] = sumSound_[i] + differenceSound_[i];
    out[2 * i + 1] = sumSound_[i] - differenceSound_[i];
  }
}

void FmDemodulator::MeasureDifferenceNoise(unsigned count) {
  quadratureSound_.resize(count / 4 + 16);
  unsigned made = 0;
  resamp_rrrf_execute_block(objects_->quadrature, quadrature_.data(), count,
                            quadratureSound_.data(), &made);
  if (made == 0) return;
  double squares = 0;
  for (unsigned i = 0; i < made; ++i) squares += quadratureSound_[i] * quadratureSound_[i];
  if (++measuredBlocks_ <= kSettlingBlocks) return;
  // A plain mean until there are enough blocks for the running one.
  const float weight =
      std::max(kNoiseSmoothing, 1.0f / static_cast<float>(measuredBlocks_ - kSettlingBlocks));
  differenceNoise_ += weight * (static_cast<float>(squares / made) - differenceNoise_);
}

ChannelReading FmDemodulator::TakeReading() {
  ChannelReading taken = reading_;
  if (taken.samples) {
    const double count = static_cast<double>(taken.samples);
    const double mean = envelopeSum_ / count;
    const double variance = envelopeSquares_ / count - mean * mean;
    taken.carrierToNoise = variance > 0 ? mean * mean / (2 * variance) : 1e9;
    taken.meanOffsetHz = offsetSum_ / count * kFullDeviationHz;
  }
  reading_ = {};
  envelopeSum_ = envelopeSquares_ = offsetSum_ = 0;
  return taken;
}

int SignalLevel(const ChannelReading& reading) {
  if (reading.samples == 0 || std::abs(reading.meanOffsetHz) > 25'000) return 0;
  const double db = 10 * std::log10(reading.carrierToNoise);
  // A stereo station's sidebands reach past the channel filter, whose cut leaves a ripple on
  // the envelope: however strong, such a station reads about 30 dB at best (a mono one 33), so
  // the top of the scale starts below that.
  return db >= 27 ? 3 : db >= 20 ? 2 : db >= 12 ? 1 : 0;
}

}  // namespace sdr
