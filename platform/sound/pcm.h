#pragma once

#include <atomic>
#include <cstdint>
#include <string>

struct _snd_pcm;

// What every sound path of the program does on an ALSA device: agree a format, start the
// playback once a lead of silence is in, and write to it without falling behind.
namespace sound {

inline constexpr unsigned kPeriodUs = 20000;
inline constexpr unsigned kBufferUs = 80000;
// Periods of silence ahead of the first one played: what a path adds to the latency, and what
// it may fall behind before the playback runs dry.
inline constexpr unsigned kLeadPeriods = 2;
inline constexpr int kWaitMs = 100;

// Interleaved S16 at rate and channels, periods of about kPeriodUs in a buffer of kBufferUs;
// *period the period's frames. 0 or a negative ALSA error.
int ConfigurePcm(_snd_pcm* pcm, unsigned rate, unsigned channels, unsigned long* period);
// The playback starts once kLeadPeriods periods are in.
int StartWhenLeadIsIn(_snd_pcm* playback, unsigned long period);
// Writes kLeadPeriods periods of silence.
long WriteLead(_snd_pcm* playback, unsigned long period, unsigned channels);
// "sound: FROM -> TO, RATE Hz, ...", once per choice: the same devices again print nothing.
void Announce(const std::string& from, const std::string& to, unsigned rate, unsigned channels,
              unsigned long period);
// Writes frames to the non-blocking playback device: where it is behind, waits a little, then
// drops the rest rather than fall further back; after an underrun, the lead again. False when
// the device cannot be recovered (gone).
bool WritePlayback(_snd_pcm* playback, const std::int16_t* samples, unsigned long frames,
                   unsigned channels, unsigned long period, const std::atomic<bool>& stop);

}  // namespace sound
