#pragma once

#include <cstdint>
#include <string>

#include "ctl/recording/record_format.h"

struct sf_private_tag;

namespace ctl {

// What a recording says of itself, in the file's own fields for it (a WAV file's INFO list,
// the comments of FLAC, Vorbis and Opus); an empty one is left out.
struct SoundTags {
  std::string title;     // the station's name, else its frequency
  std::string date;      // the day the recording began, 2027-01-03
  std::string software;  // the program that made it
};

// A sound file being written through libsndfile: 16-bit samples of the card's format, encoded
// as the file's format asks.
class SoundFile {
 public:
  // Creates path (replacing a regular file there only with replace) and opens it for writing;
  // anything but a regular file is refused, left as it is. Returns the file, or an empty one
  // and the reason in *error.
  static SoundFile Create(const std::string& path, FileFormat format, unsigned rate,
                          unsigned channels, bool replace, const SoundTags& tags,
                          std::string* error);
  // Whether the library can write the format at all ("" when it can, else why not).
  static std::string Unsupported(FileFormat format);

  SoundFile() = default;
  SoundFile(SoundFile&& other) noexcept;
  SoundFile& operator=(SoundFile&& other) noexcept;
  ~SoundFile() { Close(); }

  bool IsOpen() const { return file_ != nullptr; }
  // Writes whole frames; false, with the reason in *error, when not all of them were taken, or
  // when the disk or the file-size limit leaves no room to go on and still finish the file
  // (file_room.h): the frames before them are then all in the file, which Close finishes.
  bool Write(const std::int16_t* samples, std::uint64_t frames, std::string* error);
  // Rewrites a WAV header for the frames so far, so that the file plays to them should the
  // program die; the other formats need no lengths in theirs.
  void UpdateHeader();
  // The bytes that the file holds now.
  std::uint64_t Size() const;
  // Finishes the file (the header's lengths, the encoder's last block). The reason when that
  // failed, else "".
  std::string Close();
  // Closes the file and removes it when this program made it: for a recording that never
  // began. A file that was there before (--force) stays, emptied.
  void Discard();

 private:
  sf_private_tag* file_ = nullptr;
  int fd_ = -1;
  FileFormat format_ = FileFormat::Wav;
  unsigned channels_ = 0;
  std::string path_;
  bool created_ = false;  // the file was not there before
};

// The frames that the file at path holds, read back to its end, as a player reads it.
std::uint64_t FramesInFile(const std::string& path);

// Whether libsndfile is loaded, loading it the first time (sndfile_on_demand.cpp).
bool SoundFileLibraryLoaded();

}  // namespace ctl
