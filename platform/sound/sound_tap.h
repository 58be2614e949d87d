#pragma once

#include <cstdint>
#include <mutex>

#include "platform/graph/tvfm_interfaces.h"

namespace sound {

// Where a card's looped sound goes besides the speakers (ICardSound): the loop's thread hands
// each period that it captured to the sink set here. The card and its loop renderer share it.
class SoundTap {
 public:
  // Any thread; once it returns, the sink that it replaced is called no more.
  void SetSink(platform::ISoundSink* sink) {
    std::lock_guard lock(mutex_);
    sink_ = sink;
  }
  // The loop's thread. It waits at most for a SetSink under way, whose work is a store.
  void Deliver(const std::int16_t* samples, unsigned long frames) {
    std::lock_guard lock(mutex_);
    if (sink_) sink_->Deliver(samples, static_cast<platform::ULONG>(frames));
  }
  // The loop's thread, after an overrun of the capture device.
  void Missed(unsigned long frames) {
    std::lock_guard lock(mutex_);
    if (sink_) sink_->Missed(static_cast<platform::ULONG>(frames));
  }
  // The format of the loop while it runs; a rate of 0 while it does not.
  void SetFormat(platform::SoundFormat format) {
    std::lock_guard lock(mutex_);
    format_ = format;
  }
  platform::SoundFormat Format() const {
    std::lock_guard lock(mutex_);
    return format_;
  }

 private:
  mutable std::mutex mutex_;
  platform::ISoundSink* sink_ = nullptr;
  platform::SoundFormat format_;
};

}  // namespace sound
