#include "sound_reader.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <filesystem>

ReadSound ReadSoundFile(const std::string& path) {
  ReadSound sound;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return sound;
  sound.opened = true;
  sound.rate = info.samplerate;
  sound.channels = info.channels;
  std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
  for (sf_count_t got; (got = sf_readf_short(file, block.data(), 4096)) > 0;) {
    sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + got * info.channels);
  }
  sf_close(file);
  return sound;
}

double ReadSound::Frequency() const {
  std::size_t first = 0, last = 0, crossings = 0;
  for (std::size_t i = 1; i < Frames(); ++i) {
    if (samples[(i - 1) * channels] < 0 && samples[i * channels] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  }
  if (crossings < 2) return 0;
  return static_cast<double>(crossings - 1) * rate / static_cast<double>(last - first);
}

ScratchDirectory::ScratchDirectory() {
  std::string pattern = testing::TempDir() + "/tvfm-record-XXXXXX";
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
