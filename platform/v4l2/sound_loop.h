#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/sound/sound_tap.h"

struct _snd_pcm;

// Plays an ALSA capture device on a playback device, through a gain, on a thread of its own.
namespace v4l2 {

class SoundLoop {
 public:
  // tap: where each period captured goes too, before the gain, while the loop runs.
  explicit SoundLoop(std::shared_ptr<sound::SoundTap> tap = nullptr) : tap_(std::move(tap)) {}
  SoundLoop(const SoundLoop&) = delete;
  SoundLoop& operator=(const SoundLoop&) = delete;
  ~SoundLoop() { Stop(); }

  // Opens both devices without blocking, agrees a format and starts the thread: 0, or the
  // errno of the device that failed. Already looping is 0.
  int Start(const std::string& capture, const std::string& playback);
  // Ends the thread (within a few tenths of a second), drops what has not played, closes
  // both devices and takes the tap's sink away.
  void Stop();
  // Safe from any thread; applies to the next period.
  void SetGain(double factor) { gain_.store(factor); }
  // The thread ended by itself: a device vanished or failed.
  bool Failed() const { return failed_.load(); }

 private:
  void Stream();
  void Close();

  std::shared_ptr<sound::SoundTap> tap_;
  _snd_pcm* capture_ = nullptr;
  _snd_pcm* playback_ = nullptr;
  unsigned channels_ = 0;
  unsigned long periodFrames_ = 0;
  unsigned rate_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::atomic<double> gain_{1.0};
};

}  // namespace v4l2
