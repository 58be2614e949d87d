#include "platform/sdr/sound_output.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/sound/gain.h"
#include "platform/sound/pcm.h"

namespace sdr {

int SoundOutput::Start(const std::string& playback, unsigned rate) {
  if (pcm_) return 0;
  int error = snd_pcm_open(&pcm_, playback.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (error >= 0) error = sound::ConfigurePcm(pcm_, rate, 1, &period_);
  if (error >= 0) error = sound::StartWhenLeadIsIn(pcm_, period_);
  if (error >= 0 && !resampler_.Ok()) error = -ENOENT;  // liquid-dsp's library is missing
  if (error < 0) {
    if (pcm_) snd_pcm_close(pcm_);
    pcm_ = nullptr;
    return -error;
  }
  sound::Announce("demodulated FM", playback, rate, 1, period_);
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    rate_ = rate;
    follower_.Reset(rate, static_cast<double>(period_));
    resampler_.SetFactor(1.0);
  }
  stop_ = false;
  failed_ = false;
  thread_ = std::thread([this] { Play(); });
  return 0;
}

void SoundOutput::Stop() {
  stop_ = true;
  queued_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (pcm_) {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }
}

void SoundOutput::Queue(const std::int16_t* samples, std::size_t frames) {
  std::lock_guard lock(mutex_);
  resampler_.Run(samples, frames, &queue_);
  // What the card has not taken yet is the clocks' difference; a queue that grows past a
  // buffer's worth (the card has stopped) is cut back, not kept.
  if (queue_.size() > 8 * period_) queue_.erase(queue_.begin(), queue_.end() - 2 * period_);
  queued_.notify_one();
  resampler_.SetFactor(
      follower_.Update(static_cast<double>(queue_.size()), static_cast<double>(frames) / rate_));
}

// The card's pace: a period is written once the card has room for it.
void SoundOutput::Play() {
  std::vector<std::int16_t> period(period_);
  bool ok = sound::WriteLead(pcm_, period_, 1) >= 0;
  while (ok && !stop_.load()) {
    {
      std::unique_lock lock(mutex_);
      queued_.wait_for(lock, std::chrono::milliseconds(sound::kWaitMs),
                       [&] { return stop_.load() || queue_.size() >= period_; });
      if (stop_.load()) break;
      if (queue_.size() < period_) continue;
      std::copy(queue_.begin(), queue_.begin() + static_cast<long>(period_), period.begin());
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(period_));
    }
    sound::ApplyGain(period.data(), period.size(), gain_.load());
    snd_pcm_wait(pcm_, sound::kWaitMs);
    ok = sound::WritePlayback(pcm_, period.data(), period_, 1, period_, stop_);
  }
  if (!stop_.load()) failed_ = true;
}

}  // namespace sdr
