#include "loop_latency.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/v4l2.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kRate = 48000;
constexpr unsigned kChannels = 2;
constexpr unsigned kBlock = kRate / 1000;  // 1 ms: the emitter's and the listener's steps
constexpr std::int16_t kClick = 20000;
constexpr std::int16_t kHeard = 2000;  // well above silence, below the click at any gain used
constexpr auto kBetweenBursts = std::chrono::milliseconds(250);

// As the loopback suite names them: what plays into substream 0 of device 0 comes out of
// substream 0 of device 1, the card's capture device; the renderer plays into device 0's
// substream 1, which device 1's substream 1 hears.
constexpr char kIntoCard[] = "hw:Loopback,0,0";
constexpr char kCardCapture[] = "hw:Loopback,1,0";
constexpr char kSpeakers[] = "hw:Loopback,0,1";
constexpr char kHeardAt[] = "hw:Loopback,1,1";

snd_pcm_t* Open(const char* name, snd_pcm_stream_t stream) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, name, stream, 0) < 0) return nullptr;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels,
                         kRate, 0, 20000) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return pcm;
}

double Seconds(snd_pcm_sframes_t frames) {
  return static_cast<double>(frames) / kRate;
}

// When a click written now will sound: after the frames queued ahead of it.
Clock::time_point Departure(snd_pcm_t* pcm) {
  snd_pcm_sframes_t queued = 0;
  if (snd_pcm_delay(pcm, &queued) < 0) queued = 0;
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(Seconds(queued)));
}

}  // namespace

std::vector<double> LoopLatencies(int bursts) {
  ::setenv("TVFM_ALSA_CAPTURE", kCardCapture, 1);
  ::setenv("TVFM_ALSA_PLAYBACK", kSpeakers, 1);
  std::vector<double> latencies;
  snd_pcm_t* emitter = Open(kIntoCard, SND_PCM_STREAM_PLAYBACK);
  snd_pcm_t* listener = Open(kHeardAt, SND_PCM_STREAM_CAPTURE);
  if (!emitter || !listener) {
    std::fprintf(stderr, "vm-bench: the loopback card did not open\n");
    if (emitter) snd_pcm_close(emitter);
    if (listener) snd_pcm_close(listener);
    return latencies;
  }
  {
    const int source = v4l2::RegisterSource();
    OwnedDeviceList devices;
    EnumerateTuners(devices.list);
    TDSTVTuner tuner;
    if (!devices.list.Items().empty()) tuner.SetDevice(devices.Moniker(0));
    if (devices.list.Items().empty() || !tuner.Play()) {
      std::fprintf(stderr, "vm-bench: the card did not play its sound\n");
    } else {
      std::mutex mutex;
      std::vector<Clock::time_point> departures;
      std::atomic<bool> stop{false};
      std::thread emit([&] {
        std::int16_t silence[kBlock * kChannels] = {};
        std::int16_t click[kBlock * kChannels];
        for (std::int16_t& sample : click) sample = kClick;
        auto next = Clock::now() + kBetweenBursts;
        while (!stop) {
          const bool burst = Clock::now() >= next;
          if (burst) {
            next += kBetweenBursts;
            std::lock_guard lock(mutex);
            departures.push_back(Departure(emitter));
          }
          const snd_pcm_sframes_t put = snd_pcm_writei(emitter, burst ? click : silence, kBlock);
          if (put < 0) snd_pcm_recover(emitter, static_cast<int>(put), 1);
        }
      });
      tuner.SetVolume(16);  // full volume: the loop's gain is 1
      std::int16_t block[kBlock * kChannels];
      int loudest = 0;
      long frames = 0;
      int failure = 0;  // the listener's first failed read, for the report
      snd_pcm_prepare(listener);
      snd_pcm_start(listener);
      bool quiet = true;  // a click is heard where the sound rises out of silence
      const auto deadline = Clock::now() + kBetweenBursts * (bursts + 8);
      while (static_cast<int>(latencies.size()) < bursts && Clock::now() < deadline) {
        const snd_pcm_sframes_t got = snd_pcm_readi(listener, block, kBlock);
        const Clock::time_point read = Clock::now();
        if (got < 0) {
          if (!failure) failure = static_cast<int>(got);
          snd_pcm_recover(listener, static_cast<int>(got), 1);
          snd_pcm_start(listener);
          continue;
        }
        frames += got;
        snd_pcm_sframes_t waiting = 0;
        if (snd_pcm_delay(listener, &waiting) < 0) waiting = 0;
        for (snd_pcm_sframes_t i = 0; i < got; ++i) {
          const bool loud = block[i * kChannels] > kHeard;
          loudest = std::max(loudest, int{block[i * kChannels]});
          if (loud && quiet) {
            // The frame arrived as long ago as the frames after it in this block and those
            // still waiting in the listener's buffer.
            const Clock::time_point arrival =
                read - std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(Seconds(waiting + got - i)));
            std::lock_guard lock(mutex);
            if (latencies.size() < departures.size()) {
              const Clock::time_point departure = departures[latencies.size()];
              latencies.push_back(
                  std::chrono::duration<double, std::milli>(arrival - departure).count());
            }
          }
          quiet = !loud && (quiet || block[i * kChannels] < kHeard / 4);
        }
      }
      stop = true;
      emit.join();
      if (static_cast<int>(latencies.size()) < bursts) {
        std::fprintf(stderr,
                     "vm-bench: %zu of %d clicks came through the loop (%ld frames heard, the "
                     "loudest %d; %s)\n",
                     latencies.size(), bursts, frames, loudest,
                     failure ? snd_strerror(failure) : "no failed read");
      }
    }
    tuner.Stop();
    devices.Clear();
    platform::UnregisterDeviceSource(source);
  }
  snd_pcm_close(emitter);
  snd_pcm_close(listener);
  ::unsetenv("TVFM_ALSA_CAPTURE");
  ::unsetenv("TVFM_ALSA_PLAYBACK");
  return latencies;
}
