#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Resamples mono sound by a factor near 1 that may change between blocks (liquid-dsp's
// arbitrary resampler), so that one clock's sound keeps pace with another's.
namespace sdr {

class RateResampler {
 public:
  RateResampler();
  ~RateResampler();
  RateResampler(const RateResampler&) = delete;
  RateResampler& operator=(const RateResampler&) = delete;

  bool Ok() const { return resampler_ != nullptr; }
  void SetFactor(double factor);
  // Appends frames, resampled, to out.
  void Run(const std::int16_t* samples, std::size_t frames, std::deque<std::int16_t>* out);

 private:
  void* resampler_;
  std::vector<float> in_;
  std::vector<float> made_;
};

}  // namespace sdr
