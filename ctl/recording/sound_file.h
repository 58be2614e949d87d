#pragma once

#include <cstdint>
#include <string>

#include "ctl/recording/record_format.h"

struct sf_private_tag;

namespace ctl {

// A sound file being written through libsndfile: 16-bit samples of the card's format, encoded
// as the file's format asks.
class SoundFile {
 public:
  // Creates path (replacing a file there only with replace) and opens it for writing. Returns
  // the file, or an empty one and the reason in *error.
  static SoundFile Create(const std::string& path, FileFormat format, unsigned rate,
                          unsigned channels, bool replace, std::string* error);
  // Whether the library can write the format at all ("" when it can, else why not).
  static std::string Unsupported(FileFormat format);

  SoundFile() = default;
  SoundFile(SoundFile&& other) noexcept;
  SoundFile& operator=(SoundFile&& other) noexcept;
  ~SoundFile() { Close(); }

  bool IsOpen() const { return file_ != nullptr; }
  // Writes whole frames; false, with the reason in *error, when not all of them were taken.
  bool Write(const std::int16_t* samples, std::uint64_t frames, std::string* error);
  // Rewrites a WAV header for the frames so far, so that the file plays to them should the
  // program die; the other formats need no lengths in theirs.
  void UpdateHeader();
  // The bytes that the file holds now.
  std::uint64_t Size() const;
  // Finishes the file (the header's lengths, the encoder's last block). The reason when that
  // failed, else "".
  std::string Close();

 private:
  sf_private_tag* file_ = nullptr;
  int fd_ = -1;  // the file's, which the library closes with it
  FileFormat format_ = FileFormat::Wav;
};

// The frames that the file at path holds, read back to its end, as a player reads it.
std::uint64_t FramesInFile(const std::string& path);

// Whether libsndfile is loaded, loading it the first time (sndfile_on_demand.cpp).
bool SoundFileLibraryLoaded();

}  // namespace ctl
