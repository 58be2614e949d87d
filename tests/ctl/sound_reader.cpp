/*
 * Decodes a whole sound file into memory through libsndfile, then measures pitch and silence on
 * the first channel. Both measurements use the decoded samples and rate, not the header's length.
 * The scratch directory lasts as long as its object.
 */
#include "sound_reader.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

ReadSound ReadSoundFile(const std::string& path) {
  ReadSound sound;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return sound;
  sound.opened = true;
  sound.rate = info.samplerate;
  sound.channels = info.channels;
  // libsndfile takes a FLAC length of 0 for an unknown one, which it gives as SF_COUNT_MAX.
  if (info.frames >= 0 && info.frames != SF_COUNT_MAX) sound.headerFrames = info.frames;
  std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
  // A count of frames, not samples: 1000 stereo frames append 2000 samples.
  for (sf_count_t got; (got = sf_readf_short(file, block.data(), 4096)) > 0;) {
    sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + got * info.channels);
  }
  sf_close(file);
  return sound;
}

double ReadSound::Frequency() const {
  // The median over blocks of 0.1 s, so that a gap in the sound (a source that fell behind)
  // does not count.
  const std::size_t block = static_cast<std::size_t>(rate) / 10;
  std::vector<double> frequencies;
  // A rate below 10 makes the block 0, which would never advance start. A last part shorter than a
  // block is left out.
  for (std::size_t start = 0; block && start + block <= Frames(); start += block) {
    std::size_t crossings = 0, first = 0, last = 0;
    for (std::size_t i = start + 1; i < start + block; ++i) {
      // At 48000 Hz a 1000 Hz tone crosses every 48 samples: 99 crossings are 98 cycles over 4704
      // samples, and 98 * 48000 / 4704 = 1000.
      if (samples[(i - 1) * channels] < 0 && samples[i * channels] >= 0) {
        if (crossings++ == 0) first = i;
        last = i;
      }
    }
    // Whole cycles between the block's first and last crossing.
    frequencies.push_back(crossings < 2 ? 0.0
                                        : static_cast<double>(crossings - 1) * rate /
                                              static_cast<double>(last - first));
  }
  if (frequencies.empty()) return 0;
  std::nth_element(frequencies.begin(), frequencies.begin() + frequencies.size() / 2,
                   frequencies.end());
  return frequencies[frequencies.size() / 2];
}

std::size_t ReadSound::SilentBlocks() const {
  const std::size_t block = static_cast<std::size_t>(rate) / 100;
  std::size_t silent = 0;
  for (std::size_t start = 0; block && start + block <= Frames(); start += block) {
    bool sound = false;
    for (std::size_t i = start; i < start + block && !sound; ++i) sound = samples[i * channels];
    silent += !sound;
  }
  return silent;
}

ScratchDirectory::ScratchDirectory() {
  // mkdtemp fills in the X's in place. If it fails, path_ stays empty and the destructor removes
  // nothing.
  std::string pattern = testing::TempDir() + "/tvfm-record-XXXXXX";
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
