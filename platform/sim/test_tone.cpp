#include "platform/sim/test_tone.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace sim {

std::int16_t ToneSample(std::uint64_t frame) {
  // The phase from the frame's place within one cycle, so that it stays exact however long
  // the tone has run.
  const auto inCycle = static_cast<double>(frame * kToneHz % kToneRate);
  const double phase = 2 * std::numbers::pi * inCycle / kToneRate;
  return static_cast<std::int16_t>(std::lround(kTonePeak * std::sin(phase)));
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
