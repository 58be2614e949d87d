#include "platform/sim/test_tone.h"

#include <array>
#include <chrono>
#include <numbers>
#include <vector>

namespace sim {

namespace {

constexpr unsigned kCycleFrames = kToneRate / kToneHz;
static_assert(kCycleFrames * kToneHz == kToneRate && kCycleFrames % 2 == 0,
              "a cycle of the tone is an even number of frames");

// sin(x) for |x| <= pi by its Taylor series, which at 25 terms is as close as a double comes:
// the tone's one cycle is then a table made when the program is built, with no maths library.
constexpr double Sine(double x) {
  double term = x;
  double sum = x;
  for (int n = 1; n < 25; ++n) {
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1));
    sum += term;
  }
  return sum;
}

// Rounded to the nearest integer, halves away from zero.
constexpr std::int16_t Nearest(double x) {
  const auto whole = static_cast<std::int16_t>(x);  // towards zero
  const double fraction = x - whole;
  return static_cast<std::int16_t>(fraction >= 0.5    ? whole + 1
                                   : fraction <= -0.5 ? whole - 1
                                                      : whole);
}

constexpr std::array<std::int16_t, kCycleFrames> kCycle = [] {
  std::array<std::int16_t, kCycleFrames> cycle{};
  for (unsigned i = 0; i < kCycleFrames; ++i) {
    // Past half a cycle the sine is the first half's, negated: the series stays within pi.
    const unsigned inHalf = i % (kCycleFrames / 2);
    const double phase = 2 * std::numbers::pi * static_cast<double>(inHalf * kToneHz) / kToneRate;
    const double value = kTonePeak * Sine(phase);
    cycle[i] = Nearest(i < kCycleFrames / 2 ? value : -value);
  }
  return cycle;
}();

}  // namespace

std::int16_t ToneSample(std::uint64_t frame) {
  return kCycle[frame % kCycleFrames];
}

void TestTone::SetSink(platform::ISoundSink* sink) {
  std::lock_guard lock(mutex_);
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (!sink) return;
  stop_ = false;
  thread_ = std::thread([this, sink] { Deliver(sink); });
}

void TestTone::Deliver(platform::ISoundSink* sink) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPeriod = std::chrono::microseconds(1'000'000ull * kTonePeriodFrames / kToneRate);
  std::vector<std::int16_t> samples(kTonePeriodFrames * kToneChannels);
  std::uint64_t frame = 0;
  auto due = Clock::now() + kPeriod;  // a period is delivered once it has been "captured"
  while (!stop_.load()) {
    std::this_thread::sleep_until(due);
    due += kPeriod;
    if (!present_.load()) continue;  // a card that has gone delivers nothing
    for (unsigned i = 0; i < kTonePeriodFrames; ++i) {
      const std::int16_t value = ToneSample(frame + i);
      for (unsigned c = 0; c < kToneChannels; ++c) samples[i * kToneChannels + c] = value;
    }
    sink->Deliver(samples.data(), kTonePeriodFrames);
    frame += kTonePeriodFrames;
  }
}

}  // namespace sim
