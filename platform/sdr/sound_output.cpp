/*
 * Plays stereo samples on an ALSA device through a queue between two threads. Queue resamples each
 * block into queue_ on the caller's thread, and Play, on the thread that Start makes, takes out
 * one period at a time, applies the gain and writes it to the card. The mutex guards the queue and
 * what Queue works with, while the stop, failure and gain values are atomics. Start must succeed
 * before Queue is called, and Stop joins the thread before it closes the device.
 */
#include "platform/sdr/sound_output.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/sound/gain.h"
#include "platform/sound/pcm.h"

namespace sdr {

namespace {

constexpr unsigned kChannels = 2;

}  // namespace

// A second call while the device is open returns 0 and ignores the new device name and rate.
int SoundOutput::Start(const std::string& playback, unsigned rate) {
  if (pcm_) return 0;
  int error = snd_pcm_open(&pcm_, playback.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (error >= 0) error = sound::ConfigurePcm(pcm_, rate, kChannels, &period_);
  if (error >= 0) error = sound::StartWhenLeadIsIn(pcm_, period_);
  if (error >= 0 && !(left_.Ok() && right_.Ok()))
    error = -ENOENT;  // liquid-dsp's library is missing
  // ALSA's errors are negative, hence the sign change. Clearing pcm_ keeps Started() false and
  // lets a later Start try again.
  if (error < 0) {
    if (pcm_) snd_pcm_close(pcm_);
    pcm_ = nullptr;
    return -error;
  }
  sound::Announce("demodulated FM", playback, rate, kChannels, period_);
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    rate_ = rate;
    follower_.Reset(rate, static_cast<double>(period_));
    left_.SetFactor(1.0);
    right_.SetFactor(1.0);
  }
  // Both flags are reset before the thread exists, because Play leaves its loop as soon as it sees
  // stop_ set.
  stop_ = false;
  failed_ = false;
  thread_ = std::thread([this] { Play(); });
  return 0;
}

void SoundOutput::Stop() {
  stop_ = true;
  queued_.notify_all();
  // Play uses pcm_ without a lock, so the device may be closed only after the join.
  if (thread_.joinable()) thread_.join();
  if (pcm_) {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }
}

void SoundOutput::Queue(const std::int16_t* samples, std::size_t frames) {
  std::lock_guard lock(mutex_);
  leftIn_.resize(frames);
  rightIn_.resize(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    leftIn_[i] = samples[kChannels * i];
    rightIn_[i] = samples[kChannels * i + 1];
  }
  leftMade_.clear();
  rightMade_.clear();
  left_.Run(leftIn_.data(), frames, &leftMade_);
  right_.Run(rightIn_.data(), frames, &rightMade_);
  // Both run at one factor on as many frames, so they make as many.
  const std::size_t made = std::min(leftMade_.size(), rightMade_.size());
  for (std::size_t i = 0; i < made; ++i) {
    queue_.push_back(leftMade_[i]);
    queue_.push_back(rightMade_[i]);
  }
  // What the card has not taken yet is the clocks' difference; a queue that grows past a
  // buffer's worth (the card has stopped) is cut back, not kept.
  const std::size_t queued = queue_.size() / kChannels;
  // With a period of 1024 frames, more than 8192 queued frames are cut to the newest 2048; the
  // oldest sound is dropped.
  if (queued > 8 * period_) {
    queue_.erase(queue_.begin(), queue_.end() - static_cast<long>(2 * period_ * kChannels));
  }
  queued_.notify_one();
  // The fill is measured after the cut, and the second argument is the block's length in seconds:
  // 480 frames at 48000 make 0.01. The new factor applies from the next block.
  const double factor = follower_.Update(static_cast<double>(queue_.size() / kChannels),
                                         static_cast<double>(frames) / rate_);
  left_.SetFactor(factor);
  right_.SetFactor(factor);
}

// The card's pace: a period is written once the card has room for it.
void SoundOutput::Play() {
  const std::size_t samples = period_ * kChannels;
  std::vector<std::int16_t> period(samples);
  bool ok = sound::WriteLead(pcm_, period_, kChannels) >= 0;
  while (ok && !stop_.load()) {
    {
      std::unique_lock lock(mutex_);
      queued_.wait_for(lock, std::chrono::milliseconds(sound::kWaitMs),
                       [&] { return stop_.load() || queue_.size() >= samples; });
      if (stop_.load()) break;
      // The wait also ends on its time limit; with less than a period queued, the loop goes round
      // and looks at stop_ again.
      if (queue_.size() < samples) continue;
      std::copy(queue_.begin(), queue_.begin() + static_cast<long>(samples), period.begin());
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(samples));
    }
    // The lock is released by now, so Queue is not held up while the card makes room. Applying the
    // gain this late makes a change audible without first playing out the queue.
    sound::ApplyGain(period.data(), period.size(), gain_.load());
    snd_pcm_wait(pcm_, sound::kWaitMs);
    ok = sound::WritePlayback(pcm_, period.data(), period_, kChannels, period_, stop_);
  }
  // Leaving the loop without a request to stop means that a write failed, which Failed() then
  // reports.
  if (!stop_.load()) failed_ = true;
}

}  // namespace sdr
