#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/graph/tvfm_interfaces.h"

namespace sim {

// The simulated card's sound while its graph runs: a sine of kToneHz at kTonePeak in both
// channels, 48000 frames a second, so that a recording of it can be checked sample by sample.
inline constexpr unsigned kToneRate = 48000;
inline constexpr unsigned kToneChannels = 2;
inline constexpr unsigned kToneHz = 1000;
inline constexpr std::int16_t kTonePeak = 8192;                // -12 dBFS
inline constexpr unsigned kTonePeriodFrames = kToneRate / 50;  // 20 ms

// Sample `frame` of the tone (the same in every channel), counted from the first frame given to
// a sink.
std::int16_t ToneSample(std::uint64_t frame);

// Delivers the tone to a sink a period at a time, in real time, on a thread of its own, while
// the card is present.
class TestTone {
 public:
  explicit TestTone(const std::atomic<bool>& present) : present_(present) {}
  TestTone(const TestTone&) = delete;
  TestTone& operator=(const TestTone&) = delete;
  ~TestTone() { SetSink(nullptr); }

  // Starts delivering to sink from the tone's first frame (nullptr: stops). Once it returns,
  // the sink that it replaced is called no more.
  void SetSink(platform::ISoundSink* sink);

 private:
  void Deliver(platform::ISoundSink* sink);

  const std::atomic<bool>& present_;
  std::mutex mutex_;  // SetSink's, against another thread's
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

}  // namespace sim
