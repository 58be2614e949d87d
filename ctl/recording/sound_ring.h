#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ctl {

// Samples between one producer thread (the card's sound) and one consumer (the file's writer),
// without a lock: neither ever waits for the other. What does not fit is refused, for the
// producer to count.
class SoundRing {
 public:
  explicit SoundRing(std::size_t capacity) : samples_(capacity) {}

  // Producer: copies as many of count samples as fit; returns how many.
  std::size_t Push(const std::int16_t* samples, std::size_t count) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    const std::size_t take = std::min(count, samples_.size() - (head - tail));
    for (std::size_t i = 0; i < take; ++i) samples_[(head + i) % samples_.size()] = samples[i];
    head_.store(head + take, std::memory_order_release);
    return take;
  }
  // Consumer: moves up to count samples into out; returns how many.
  std::size_t Pop(std::int16_t* out, std::size_t count) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    const std::size_t take = std::min(count, head - tail);
    for (std::size_t i = 0; i < take; ++i) out[i] = samples_[(tail + i) % samples_.size()];
    tail_.store(tail + take, std::memory_order_release);
    return take;
  }

 private:
  std::vector<std::int16_t> samples_;
  // Counts of samples ever pushed and popped; their difference is what the ring holds.
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
};

}  // namespace ctl
