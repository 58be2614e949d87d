/*
 * Converts 16-bit samples to float, resamples them through one liquid-dsp object that keeps its
 * filter state between blocks, and queues the rounded result.
 */
#include "platform/sdr/rate_resampler.h"

#include <algorithm>
#include <cmath>

#include "platform/sdr/liquid.h"

namespace sdr {

namespace {

resamp_rrrf Of(void* resampler) {
  return static_cast<resamp_rrrf>(resampler);
}

}  // namespace

RateResampler::RateResampler() : resampler_(resamp_rrrf_create(1.0f, 12, 0.45f, 70.0f, 64)) {}

RateResampler::~RateResampler() {
  if (resampler_) resamp_rrrf_destroy(Of(resampler_));
}

void RateResampler::SetFactor(double factor) {
  if (resampler_) resamp_rrrf_set_rate(Of(resampler_), static_cast<float>(factor));
}

void RateResampler::Run(const std::int16_t* samples, std::size_t frames,
                        std::deque<std::int16_t>* out) {
  if (!resampler_) return;
  in_.assign(samples, samples + frames);
  // The library is not told this size, so the factor must stay below about 1.125: 480 frames get
  // room for 548.
  made_.resize(frames + frames / 8 + 8);
  unsigned made = 0;
  resamp_rrrf_execute_block(Of(resampler_), in_.data(), static_cast<unsigned>(frames), made_.data(),
                            &made);
  for (unsigned i = 0; i < made; ++i) {
    // Filtering can overshoot full scale: 32767.6 rounds to 32768, which would wrap to -32768
    // unclamped.
    out->push_back(static_cast<std::int16_t>(std::clamp(std::lround(made_[i]), -32768L, 32767L)));
  }
}

}  // namespace sdr
