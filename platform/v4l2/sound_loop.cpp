/*
 * Copies sound from an ALSA capture device to a playback device on a thread of its own, applying
 * the gain on the way. Start opens both, settles on a format that both accept and launches the
 * thread; Stop raises a flag, joins the thread and only then closes the devices, which the thread
 * uses until it ends. A thread that ends by itself sets failed_, and the next Start then cleans up
 * and opens the devices afresh.
 */
#include "platform/v4l2/sound_loop.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/text/diagnostic_line.h"
#include "platform/v4l2/gain.h"

namespace v4l2 {

namespace {

constexpr unsigned kRates[] = {48000, 44100, 32000};
constexpr unsigned kChannels[] = {2, 1};
// At 48000 Hz a period is 960 frames, and the buffer holds four of them; the device may settle on
// nearby values.
constexpr unsigned kPeriodUs = 20000;
constexpr unsigned kBufferUs = 80000;
// Periods of silence ahead of the first one captured: what the loop adds to the latency, and
// what it may fall behind before the playback runs dry.
constexpr unsigned kLeadPeriods = 2;
constexpr int kWaitMs = 100;

// Tries one format on a device and gives its period in frames, or ALSA's negative error. The first
// failing step skips the rest.
int Configure(snd_pcm_t* pcm, unsigned rate, unsigned channels, snd_pcm_uframes_t* period) {
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  // Start calls this repeatedly on the same handle, so the setup of an earlier attempt has to go
  // first.
  snd_pcm_hw_free(pcm);
  int error = snd_pcm_hw_params_any(pcm, hw);
  if (error >= 0) error = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
  if (error >= 0) error = snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16_LE);
  if (error >= 0) error = snd_pcm_hw_params_set_channels(pcm, hw, channels);
  // The rate must match exactly, since the loop passes frames on without resampling.
  if (error >= 0) error = snd_pcm_hw_params_set_rate(pcm, hw, rate, 0);
  unsigned periodUs = kPeriodUs;
  unsigned bufferUs = kBufferUs;
  if (error >= 0) error = snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodUs, nullptr);
  if (error >= 0) error = snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferUs, nullptr);
  if (error >= 0) error = snd_pcm_hw_params(pcm, hw);
  if (error >= 0) error = snd_pcm_hw_params_get_period_size(hw, period, nullptr);
  return error;
}

// Playback starts by itself once the lead is queued: two periods of 960 frames, or 40 ms at 48000
// Hz. It needs the hardware setup that Configure makes.
int StartWhenLeadIsIn(snd_pcm_t* playback, snd_pcm_uframes_t period) {
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  int error = snd_pcm_sw_params_current(playback, sw);
  if (error >= 0)
    error = snd_pcm_sw_params_set_start_threshold(playback, sw, kLeadPeriods * period);
  if (error >= 0) error = snd_pcm_sw_params(playback, sw);
  return error;
}

// Once per choice: the same devices again print nothing.
void Announce(const std::string& capture, const std::string& playback, unsigned rate,
              unsigned channels, unsigned long period) {
  // Shared by all loops in the process, hence the lock.
  static std::mutex mutex;
  static std::string last;
  const std::string line = "sound: " + capture + " -> " + playback + ", " + std::to_string(rate) +
                           " Hz, " + std::to_string(channels) +
                           (channels == 1 ? " channel, " : " channels, ") +
                           std::to_string(period * 1000 / rate) + " ms periods";
  std::lock_guard lock(mutex);
  if (line == last) return;
  last = line;
  platform::WriteDiagnosticLine(line);
}

}  // namespace

// Gives 0 or a positive errno. A loop that is still running is left as it is; one that failed is
// still joinable and must be stopped before its devices are opened again.
int SoundLoop::Start(const std::string& capture, const std::string& playback) {
  if (thread_.joinable()) {
    if (!failed_.load()) return 0;
    Stop();
  }
  // Without blocking, a read or write that cannot proceed gives -EAGAIN, which Stream handles with
  // its own bounded waits.
  int error = snd_pcm_open(&capture_, capture.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (error >= 0) {
    error = snd_pcm_open(&playback_, playback.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  }
  if (error < 0) {
    Close();
    return -error;
  }
  unsigned chosenRate = 0;
  snd_pcm_uframes_t period = 0;
  // Stereo is tried before mono at each rate, so 48000 Hz mono wins over 44100 Hz stereo.
  for (const unsigned rate : kRates) {
    for (const unsigned channels : kChannels) {
      snd_pcm_uframes_t playbackPeriod = 0;
      error = Configure(capture_, rate, channels, &period);
      if (error >= 0) error = Configure(playback_, rate, channels, &playbackPeriod);
      // The lead is counted in capture periods, because that is the unit Stream writes in.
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
  Announce(capture, playback, chosenRate, channels_, period);
  // An earlier Stop leaves the flag set, so it must be cleared before the thread exists or the new
  // loop would end at once.
  stop_ = false;
  failed_ = false;
  thread_ = std::thread([this] { Stream(); });
  return 0;
}

void SoundLoop::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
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
  const auto lead = [&] {
    std::vector<std::int16_t> silence(periodFrames_ * channels_ * kLeadPeriods);
    return snd_pcm_writei(playback_, silence.data(), periodFrames_ * kLeadPeriods);
  };
  // The silence goes in before capture starts, so playback is already ahead when the first period
  // arrives.
  bool ok = lead() >= 0 && snd_pcm_start(capture_) >= 0;
  while (ok && !stop_.load()) {
    const int ready = snd_pcm_wait(capture_, kWaitMs);
    if (ready < 0 && snd_pcm_recover(capture_, ready, 1) < 0) break;
    if (ready <= 0) {
      // Recovery only prepares the capture again; without this start no more sound would arrive.
      if (ready < 0) snd_pcm_start(capture_);
      continue;
    }
    const snd_pcm_sframes_t got = snd_pcm_readi(capture_, samples.data(), periodFrames_);
    if (got == -EAGAIN) continue;
    if (got < 0) {
      if (snd_pcm_recover(capture_, static_cast<int>(got), 1) < 0) break;
      snd_pcm_start(capture_);
      continue;
    }
    // The gain is read anew for each period, so a change is heard without a restart. Frames count
    // all channels together: 960 stereo frames are 1920 samples.
    ApplyGain(samples.data(), static_cast<std::size_t>(got) * channels_, gain_.load());

    snd_pcm_uframes_t done = 0;
    // Counts over the whole period, even across partial writes: the third -EAGAIN drops the rest,
    // after at most two waits of 50 ms.
    int waits = 0;
    while (done < static_cast<snd_pcm_uframes_t>(got) && !stop_.load()) {
      // A write may take only part: after 500 of 960 stereo frames the next one starts at sample
      // 1000.
      const snd_pcm_sframes_t put =
          snd_pcm_writei(playback_, samples.data() + done * channels_, got - done);
      if (put == -EAGAIN) {
        // Playback is behind: wait a little, then drop the rest rather than fall further back.
        if (++waits > 2) break;
        snd_pcm_wait(playback_, kWaitMs / 2);
        continue;
      }
      if (put < 0) {
        if (snd_pcm_recover(playback_, static_cast<int>(put), 1) < 0) {
          // The break leaves only the inner loop; this ends the outer one.
          ok = false;
          break;
        }
        // The recovered playback is empty, so new silence brings it back to its start threshold;
        // the unwritten samples are then tried again.
        lead();
        continue;
      }
      done += static_cast<snd_pcm_uframes_t>(put);
    }
  }
  if (!stop_.load()) failed_ = true;
  snd_pcm_drop(playback_);
}

}  // namespace v4l2
