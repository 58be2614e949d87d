#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdr/rate_resampler.h"
#include "platform/sound/rate_follower.h"

struct _snd_pcm;

// The stick's sound on an ALSA playback device, from a queue that the stick's thread fills at
// the stick's pace and a thread of its own empties at the sound card's. The queue's fill tells
// how the two clocks differ (RateFollower), which a resampler ahead of the queue follows: only
// what is played is adapted, so a recording (the tap, before it) keeps the stick's clock.
namespace sdr {

class SoundOutput {
 public:
  SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  ~SoundOutput() { Stop(); }

  // Opens the playback device (TVFM_ALSA_PLAYBACK, else "default") at rate, in stereo: 0, or
  // the errno.
  int Start(const std::string& playback, unsigned rate);
  void Stop();
  bool Started() const { return pcm_ != nullptr; }
  void SetGain(double factor) { gain_.store(factor); }
  // The stick's thread: queues frames of left and right (before the gain), resampled by the
  // follower's factor.
  void Queue(const std::int16_t* samples, std::size_t frames);
  bool Failed() const { return failed_.load(); }

 private:
  void Play();

  _snd_pcm* pcm_ = nullptr;
  unsigned long period_ = 0;
  double rate_ = 48000;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::int16_t> queue_;  // interleaved
  sound::RateFollower follower_;
  RateResampler left_;
  RateResampler right_;
  std::vector<std::int16_t> leftIn_;
  std::vector<std::int16_t> rightIn_;
  std::deque<std::int16_t> leftMade_;
  std::deque<std::int16_t> rightMade_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::atomic<double> gain_{1.0};
};

}  // namespace sdr
