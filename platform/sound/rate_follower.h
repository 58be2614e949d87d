#pragma once

// Keeps a queue of sound between two clocks (a receiver's sample clock and the sound card's)
// at its target fill: the factor by which the producer is to scale its rate, from how full the
// queue is, smoothed, with an integral part that takes up the clocks' steady difference.
namespace sound {

class RateFollower {
 public:
  // rate: the queue's frames a second; target: the fill to hold, in frames.
  void Reset(double rate, double target);
  // After seconds of sound were produced, with fill frames queued: the factor, within
  // 1 +- kMostDrift, which two crystals' tolerances (a stick's and a sound card's, 100 ppm
  // each at most) add up to. A sink that takes all it is given (ALSA's null device) leaves the
  // factor there.
  double Update(double fill, double seconds);

  static constexpr double kMostDrift = 2e-4;

 private:
  double rate_ = 48000;
  double target_ = 0;
  double smoothed_ = 0;
  double integral_ = 0;
};

}  // namespace sound
