#include "platform/sdr/demodulator.h"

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

}  // namespace

struct FmDemodulator::Objects {
  nco_crcf mixer = nullptr;
  msresamp_crcf decimator = nullptr;
  firdecim_crcf channel = nullptr;
  freqdem discriminator = nullptr;
  resamp_rrrf sound = nullptr;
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
  objects_->sound = resamp_rrrf_create(static_cast<float>(kSoundRate / kChannelRate),
                                       kSoundHalfLength, kSoundCutoff, kStopbandDb, kSoundFilters);
}

FmDemodulator::~FmDemodulator() {
  if (objects_->mixer) nco_crcf_destroy(objects_->mixer);
  if (objects_->decimator) msresamp_crcf_destroy(objects_->decimator);
  if (objects_->channel) firdecim_crcf_destroy(objects_->channel);
  if (objects_->discriminator) freqdem_destroy(objects_->discriminator);
  if (objects_->sound) resamp_rrrf_destroy(objects_->sound);
  delete objects_;
}

bool FmDemodulator::Ok() const {
  return objects_->mixer && objects_->decimator && objects_->channel && objects_->discriminator &&
         objects_->sound;
}

void FmDemodulator::SetOffset(double hz) {
  nco_crcf_set_frequency(objects_->mixer, static_cast<float>(2 * M_PI * hz / inputRate_));
  TakeReading();
}

void FmDemodulator::Process(std::complex<float>* samples, std::size_t count,
                            std::vector<float>* sound) {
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
  for (unsigned i = 0; i < decimated; ++i) {
    const double envelope = std::abs(channel_[i]);
    envelopeSum_ += envelope;
    envelopeSquares_ += envelope * envelope;
    offsetSum_ += discriminated_[i];
    deemphasised_ += deemphasisAlpha_ * (discriminated_[i] - deemphasised_);
    discriminated_[i] = deemphasised_;
  }
  if (odd) channel_[0] = channel_[pairs];
  carried_ = odd ? 1 : 0;
  reading_.samples += decimated;
  if (!sound || decimated == 0) return;
  const std::size_t before = sound->size();
  sound->resize(before + decimated / 4 + 16);
  unsigned played = 0;
  resamp_rrrf_execute_block(objects_->sound, discriminated_.data(), decimated,
                            sound->data() + before, &played);
  sound->resize(before + played);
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
  return db >= 30 ? 3 : db >= 20 ? 2 : db >= 12 ? 1 : 0;
}

}  // namespace sdr
