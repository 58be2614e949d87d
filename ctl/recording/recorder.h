#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ctl/recording/sound_file.h"
#include "ctl/recording/sound_ring.h"
#include "platform/graph/tvfm_interfaces.h"

namespace ctl {

// Takes the card's sound as its sink and writes it to a file on a thread of its own. The card's
// sound thread only copies each period into a ring; what the ring cannot hold, when the writer
// has fallen behind, is counted as lost, never waited for.
class Recorder final : public platform::ISoundSink {
 public:
  // frameLimit: the frames to record, after which the rest is ignored; nullopt for no limit.
  Recorder(SoundFile file, platform::SoundFormat format, std::optional<std::uint64_t> frameLimit);
  // Starts the writer's thread: "", or the system's reason why it could not (no memory for its
  // stack under ulimit -v, no process left under ulimit -u).
  std::string Start();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder() { Finish(); }

  // The card's sound thread.
  void Deliver(const std::int16_t* samples, platform::ULONG frames) override;
  void Missed(platform::ULONG frames) override;

  // Every frame up to the limit has come (into the ring, or lost); Finish writes the rest.
  bool Complete() const;
  // The writer stopped: the reason that a write failed, or nullopt.
  std::optional<std::string> WriteFailure() const;

  std::uint64_t FramesCaptured() const { return captured_.load(); }
  std::uint64_t FramesWritten() const { return written_.load(); }
  // Lost: those that the ring could not take, and those that the device missed.
  std::uint64_t FramesLost() const { return lost_.load() + missed_.load(); }
  std::uint64_t FramesMissed() const { return missed_.load(); }
  std::uint64_t BytesWritten() const { return bytes_.load(); }

  // Once no sink call can come any more: writes what the ring still holds, ends the writer and
  // finishes the file. The reason when finishing the file failed, else "". Once only; later
  // calls return "".
  std::string Finish();
  // For a recording that never began: ends the writer, and closes the file and removes it
  // where this program made it.
  void Discard();

 private:
  void Write();

  SoundFile file_;
  const platform::SoundFormat format_;
  const std::optional<std::uint64_t> frameLimit_;
  SoundRing ring_;
  std::atomic<std::uint64_t> captured_{0};  // given to the ring, or lost
  std::atomic<std::uint64_t> written_{0};
  std::atomic<std::uint64_t> lost_{0};
  std::atomic<std::uint64_t> missed_{0};
  std::atomic<std::uint64_t> bytes_{0};
  std::atomic<bool> writeFailed_{false};
  std::string writeError_;  // set before writeFailed_
  std::atomic<bool> draining_{false};
  std::thread writer_;
  bool finished_ = false;
};

}  // namespace ctl
