#include "platform/sound/gain.h"

#include <algorithm>

#include "platform/graph/volume.h"

namespace sound {

namespace {

// 10^(1/2000): the factor of one hundredth of a decibel.
constexpr long double kHundredthOfDecibel = 1.001151955538168876984203236747L;

// base^exponent by repeated squaring, in extended precision: for the exponents of a volume,
// within a few units in the last place of a double.
long double WholePower(long double base, unsigned long exponent) {
  long double power = 1.0L;
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) power *= base;
    base *= base;
  }
  return power;
}

// Rounded to the nearest integer, halves away from zero, as lround does (which is in the maths
// library that tvfm-ctl does not load).
double Nearest(double x) {
  const auto whole = static_cast<double>(static_cast<long long>(x));  // towards zero, exactly
  const double fraction = x - whole;
  return fraction >= 0.5 ? whole + 1 : fraction <= -0.5 ? whole - 1 : whole;
}

}  // namespace

double GainFactor(platform::LONG volume) {
  if (volume <= platform::kSilence) return 0.0;
  const long double power =
      WholePower(kHundredthOfDecibel, static_cast<unsigned long>(volume < 0 ? -volume : volume));
  return static_cast<double>(volume < 0 ? 1.0L / power : power);
}

void ApplyGain(std::int16_t* samples, std::size_t count, double factor) {
  if (factor == 1.0) return;
  for (std::size_t i = 0; i < count; ++i) {
    const double scaled = Nearest(samples[i] * factor);
    samples[i] = static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
  }
}

}  // namespace sound
