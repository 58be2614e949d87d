/*
 * Start opens the capture and playback PCMs and settles on a format both accept, then hands them
 * to a thread that runs Stream. Stream waits for captured frames, gives them to the tap, scales
 * them in place and writes them to playback. The handles and format fields carry no lock: they are
 * set before the thread starts and released only after it is joined, while the atomics carry stop,
 * failure and gain across threads.
 */
#include "platform/v4l2/sound_loop.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/sound/gain.h"
#include "platform/sound/pcm.h"

namespace v4l2 {

namespace {

// Tried in order of preference, each rate with stereo before mono, so 48000 Hz mono wins over
// 44100 Hz stereo.
constexpr unsigned kRates[] = {48000, 44100, 32000};
constexpr unsigned kChannels[] = {2, 1};

using namespace sound;

}  // namespace

int SoundLoop::Start(const std::string& capture, const std::string& playback) {
  if (thread_.joinable()) {
    if (!failed_.load()) return 0;
    // A thread that ended by itself is still joinable and its handles are still open; both must go
    // before the members are reused.
    Stop();
  }
  int error = snd_pcm_open(&capture_, capture.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (error >= 0) {
    error = snd_pcm_open(&playback_, playback.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  }
  if (error < 0) {
    Close();
    return -error;
  }
  unsigned chosenRate = 0;
  unsigned long period = 0;
  for (const unsigned rate : kRates) {
    for (const unsigned channels : kChannels) {
      unsigned long playbackPeriod = 0;
      error = ConfigurePcm(capture_, rate, channels, &period);
      if (error >= 0) error = ConfigurePcm(playback_, rate, channels, &playbackPeriod);
      // The playback start threshold is based on the capture period, because Stream writes in
      // capture-sized pieces.
      if (error >= 0) error = StartWhenLeadIsIn(playback_, period);
      if (error >= 0) {
        chosenRate = rate;
        channels_ = channels;
        break;
      }
    }
    if (chosenRate) break;
  }
  if (!chosenRate) {
    Close();
    return error < 0 ? -error : EINVAL;
  }
  periodFrames_ = period;
  rate_ = chosenRate;
  Announce(capture, playback, chosenRate, channels_, period);
  if (tap_) tap_->SetFormat({chosenRate, channels_});
  stop_ = false;
  failed_ = false;
  thread_ = std::thread([this] { Stream(); });
  return 0;
}

void SoundLoop::Stop() {
  stop_ = true;
  // The join must come before Close, since Stream uses both handles until it returns.
  if (thread_.joinable()) thread_.join();
  if (tap_) {
    tap_->SetSink(nullptr);
    tap_->SetFormat({});
  }
  Close();
}

void SoundLoop::Close() {
  if (playback_) {
    snd_pcm_drop(playback_);
    snd_pcm_close(playback_);
    playback_ = nullptr;
  }
  if (capture_) {
    snd_pcm_drop(capture_);
    snd_pcm_close(capture_);
    capture_ = nullptr;
  }
}

// Every wait is bounded, so that Stop is never held up by a device that has stopped
// delivering. A device that cannot be recovered (unplugged, say) ends the thread.
void SoundLoop::Stream() {
  std::vector<std::int16_t> samples(periodFrames_ * channels_);
  const auto lead = [&] { return WriteLead(playback_, periodFrames_, channels_); };
  // An overrun drops what the capture device held and what came while it was full: about
  // everything captured since the last read, which the tap is told of.
  using Clock = std::chrono::steady_clock;
  auto lastRead = Clock::now();
  const auto overran = [&](int error) {
    if (error != -EPIPE || !tap_) return;
    const auto since = std::chrono::duration<double>(Clock::now() - lastRead).count();
    // Half a second since the last read at 48000 Hz is reported as 24000 frames.
    tap_->Missed(static_cast<unsigned long>(since * rate_));
  };
  bool ok = lead() >= 0 && snd_pcm_start(capture_) >= 0;
  while (ok && !stop_.load()) {
    const int ready = snd_pcm_wait(capture_, kWaitMs);
    if (ready < 0) overran(ready);
    if (ready < 0 && snd_pcm_recover(capture_, ready, 1) < 0) break;
    if (ready <= 0) {
      if (ready < 0) {
        // Recovery from an overrun leaves the stream prepared but not running, so capture has to
        // be started again.
        snd_pcm_start(capture_);
        lastRead = Clock::now();
      }
      continue;
    }
    const snd_pcm_sframes_t got = snd_pcm_readi(capture_, samples.data(), periodFrames_);
    if (got == -EAGAIN) continue;
    if (got < 0) {
      overran(static_cast<int>(got));
      if (snd_pcm_recover(capture_, static_cast<int>(got), 1) < 0) break;
      snd_pcm_start(capture_);
      lastRead = Clock::now();
      continue;
    }
    lastRead = Clock::now();
    // The tap comes first because ApplyGain overwrites the samples.
    if (tap_) tap_->Deliver(samples.data(), static_cast<unsigned long>(got));
    sound::ApplyGain(samples.data(), static_cast<std::size_t>(got) * channels_, gain_.load());

    if (!WritePlayback(playback_, samples.data(), static_cast<unsigned long>(got), channels_,
                       periodFrames_, stop_)) {
      ok = false;
    }
  }
  // Without a stop request, the loop ended on an error; the flag makes the next Start rebuild
  // everything.
  if (!stop_.load()) failed_ = true;
  snd_pcm_drop(playback_);
}

}  // namespace v4l2
