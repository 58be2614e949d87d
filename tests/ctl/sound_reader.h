#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A sound file as a player reads it, through libsndfile: a file that does not open has no
// frames and opened false.
struct ReadSound {
  bool opened = false;
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
  // The length that the file's header gives, as libsndfile reads it before any frame; -1 where
  // it gives none (an Ogg stream without its last page, a FLAC header of length 0).
  long long headerFrames = -1;

  std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
  // The frequency of the sound's first channel from its rising zero crossings, in hertz.
  double Frequency() const;
  // The blocks of 10 ms in which every sample of the first channel is 0.
  std::size_t SilentBlocks() const;
};

ReadSound ReadSoundFile(const std::string& path);

// A directory of its own under the test's temporary directory, removed with what it holds.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
