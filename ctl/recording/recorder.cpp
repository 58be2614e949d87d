#include "ctl/recording/recorder.h"

#include <chrono>
#include <system_error>
#include <vector>

namespace ctl {

namespace {

// What the ring holds: seconds of sound that the writer may fall behind by before any is lost.
constexpr unsigned kRingSeconds = 4;
// How often the writer looks into the ring when it found it empty, and rewrites the header.
constexpr std::chrono::milliseconds kWriterPoll{10};
constexpr std::chrono::seconds kHeaderInterval{1};

}  // namespace

Recorder::Recorder(SoundFile file, platform::SoundFormat format,
                   std::optional<std::uint64_t> frameLimit)
    : file_(std::move(file)),
      format_(format),
      frameLimit_(frameLimit),
      ring_(std::size_t{kRingSeconds} * format.rate * format.channels) {}

std::string Recorder::Start() {
  try {
    writer_ = std::thread([this] { Write(); });
  } catch (const std::system_error& failed) {
    return failed.code().message();
  }
  return {};
}

void Recorder::Deliver(const std::int16_t* samples, platform::ULONG frames) {
  if (writeFailed_.load(std::memory_order_relaxed)) return;  // the recording has ended
  std::uint64_t take = frames;
  const std::uint64_t before = captured_.load(std::memory_order_relaxed);
  if (frameLimit_)
    take = std::min<std::uint64_t>(take, *frameLimit_ - std::min(before, *frameLimit_));
  if (take == 0) return;
  const std::size_t pushed = ring_.Push(samples, take * format_.channels) / format_.channels;
  lost_.fetch_add(take - pushed, std::memory_order_relaxed);
  captured_.store(before + take, std::memory_order_release);
}

// A gap in the sound, not in the file: the frames recorded still make the seconds asked for.
void Recorder::Missed(platform::ULONG frames) {
  if (writeFailed_.load(std::memory_order_relaxed)) return;
  if (frameLimit_ && captured_.load(std::memory_order_relaxed) >= *frameLimit_) return;
  missed_.fetch_add(frames, std::memory_order_relaxed);
}

bool Recorder::Complete() const {
  if (!frameLimit_) return false;
  return captured_.load() >= *frameLimit_;
}

std::optional<std::string> Recorder::WriteFailure() const {
  if (!writeFailed_.load(std::memory_order_acquire)) return std::nullopt;
  return writeError_;
}

void Recorder::Write() {
  using Clock = std::chrono::steady_clock;
  std::vector<std::int16_t> block(std::size_t{format_.rate / 10} * format_.channels);
  auto nextHeader = Clock::now() + kHeaderInterval;
  for (;;) {
    // Read the flag first: a drain that began before the ring was found empty finds the ring
    // holding everything there will be.
    const bool last = draining_.load(std::memory_order_acquire);
    const std::size_t got = ring_.Pop(block.data(), block.size());
    if (got > 0) {
      const std::uint64_t frames = got / format_.channels;
      if (!file_.Write(block.data(), frames, &writeError_)) {
        writeFailed_.store(true, std::memory_order_release);
        return;
      }
      written_.fetch_add(frames);
      bytes_.store(file_.Size());
      continue;
    }
    if (last) return;
    if (Clock::now() >= nextHeader) {
      file_.UpdateHeader();
      bytes_.store(file_.Size());
      nextHeader = Clock::now() + kHeaderInterval;
    }
    std::this_thread::sleep_for(kWriterPoll);
  }
}

std::string Recorder::Finish() {
  if (finished_) return {};
  finished_ = true;
  draining_.store(true, std::memory_order_release);
  if (writer_.joinable()) writer_.join();
  const std::string closed = file_.Close();
  return closed;
}

void Recorder::Discard() {
  Finish();
  file_.Discard();
}

}  // namespace ctl
