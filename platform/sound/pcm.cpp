/*
 * Sets up ALSA streams for 16-bit interleaved sound and keeps playback supplied. ConfigurePcm
 * comes first, because the period it reports sizes the start threshold and the silent lead. The
 * threshold equals the lead, so playback starts by itself once WriteLead's frames are all in.
 * WritePlayback then feeds samples and lays a new lead after an error it recovers from.
 */
#include "platform/sound/pcm.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/text/diagnostic_line.h"

namespace sound {

int ConfigurePcm(snd_pcm_t* pcm, unsigned rate, unsigned channels, unsigned long* period) {
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  // Drops an earlier configuration, so that a stream can be configured again.
  snd_pcm_hw_free(pcm);
  int error = snd_pcm_hw_params_any(pcm, hw);
  // The first failure skips the later steps and is what the caller gets; *period is then 0.
  if (error >= 0) error = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
  if (error >= 0) error = snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16_LE);
  if (error >= 0) error = snd_pcm_hw_params_set_channels(pcm, hw, channels);
  if (error >= 0) error = snd_pcm_hw_params_set_rate(pcm, hw, rate, 0);
  unsigned periodUs = kPeriodUs;
  unsigned bufferUs = kBufferUs;
  if (error >= 0) error = snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodUs, nullptr);
  if (error >= 0) error = snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferUs, nullptr);
  if (error >= 0) error = snd_pcm_hw_params(pcm, hw);
  snd_pcm_uframes_t frames = 0;
  // The "near" calls may settle on other times than asked, so the period is read back from the
  // accepted configuration.
  if (error >= 0) error = snd_pcm_hw_params_get_period_size(hw, &frames, nullptr);
  *period = frames;
  return error;
}

int StartWhenLeadIsIn(snd_pcm_t* playback, unsigned long period) {
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  int error = snd_pcm_sw_params_current(playback, sw);
  if (error >= 0)
    error = snd_pcm_sw_params_set_start_threshold(playback, sw, kLeadPeriods * period);
  if (error >= 0) error = snd_pcm_sw_params(playback, sw);
  return error;
}

long WriteLead(snd_pcm_t* playback, unsigned long period, unsigned channels) {
  // The vector counts samples, zeroed and hence silent, while snd_pcm_writei counts frames.
  std::vector<std::int16_t> silence(period * channels * kLeadPeriods);
  return snd_pcm_writei(playback, silence.data(), period * kLeadPeriods);
}

// Only a line equal to the last one is suppressed. The rate must not be 0; 480 frames at 48000 Hz
// print as 10 ms.
void Announce(const std::string& from, const std::string& to, unsigned rate, unsigned channels,
              unsigned long period) {
  static std::mutex mutex;
  static std::string last;
  const std::string line = "sound: " + from + " -> " + to + ", " + std::to_string(rate) + " Hz, " +
                           std::to_string(channels) +
                           (channels == 1 ? " channel, " : " channels, ") +
                           std::to_string(period * 1000 / rate) + " ms periods";
  std::lock_guard lock(mutex);
  if (line == last) return;
  last = line;
  platform::WriteDiagnosticLine(line);
}

// True means no unrecoverable error, not that every frame was written: a stop or a full device
// drops the rest.
bool WritePlayback(snd_pcm_t* playback, const std::int16_t* samples, unsigned long frames,
                   unsigned channels, unsigned long period, const std::atomic<bool>& stop) {
  snd_pcm_uframes_t done = 0;
  int waits = 0;
  while (done < frames && !stop.load()) {
    const snd_pcm_sframes_t put =
        snd_pcm_writei(playback, samples + done * channels, frames - done);
    if (put == -EAGAIN) {
      // Waits add up over the whole call, so a stuck device holds it for about kWaitMs at most.
      if (++waits > 2) break;
      snd_pcm_wait(playback, kWaitMs / 2);
      continue;
    }
    if (put < 0) {
      if (snd_pcm_recover(playback, static_cast<int>(put), 1) < 0) return false;
      // The lead rebuilds the reserve; done is unchanged, so the same samples are tried again
      // after it.
      WriteLead(playback, period, channels);
      continue;
    }
    done += static_cast<snd_pcm_uframes_t>(put);
  }
  return true;
}

}  // namespace sound
