#include "platform/sound/rate_follower.h"

#include <algorithm>

namespace sound {

namespace {

// A critically damped loop with a time constant of 20 s: fast enough for a crystal's drift,
// slow enough that the factor hardly moves within a second, so the pitch does not waver.
constexpr double kOmega = 0.05;
constexpr double kProportional = 2 * kOmega;
constexpr double kIntegral = kOmega * kOmega;
constexpr double kSmoothingSeconds = 1.0;

}  // namespace

void RateFollower::Reset(double rate, double target) {
  rate_ = rate;
  target_ = target;
  smoothed_ = target;
  integral_ = 0;
}

double RateFollower::Update(double fill, double seconds) {
  smoothed_ += (fill - smoothed_) * std::min(1.0, seconds / kSmoothingSeconds);
  const double error = (smoothed_ - target_) / rate_;  // seconds of sound queued beyond the target
  integral_ =
      std::clamp(integral_ + error * seconds, -kMostDrift / kIntegral, kMostDrift / kIntegral);
  const double correction = kProportional * error + kIntegral * integral_;
  return std::clamp(1.0 - correction, 1.0 - kMostDrift, 1.0 + kMostDrift);
}

}  // namespace sound
