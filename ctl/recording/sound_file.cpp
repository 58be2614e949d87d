/*
 * Creates, writes and closes sound files through libsndfile, and reads one back to count its
 * frames. Create opens the path itself and hands the descriptor to the library, so an open object
 * holds two handles to one file: file_ for the library's calls, fd_ for Size to ask the system.
 * Both are given up together, in Close or in a move. Write and UpdateHeader pass file_ on
 * unchecked and so need an open file, while Size and Close also accept an empty object.
 */
#include "ctl/recording/sound_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace ctl {

namespace {

int LibraryFormat(FileFormat format) {
  switch (format) {
    case FileFormat::Wav:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case FileFormat::Flac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case FileFormat::OggVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case FileFormat::Opus:
      return SF_FORMAT_OGG | SF_FORMAT_OPUS;
  }
  return 0;
}

}  // namespace

std::string SoundFile::Unsupported(FileFormat format) {
  // Asked first, because without the library sf_format_check gives 0 and the format would be
  // blamed.
  if (!SoundFileLibraryLoaded()) return "libsndfile cannot be loaded";
  // Opus takes 48000 Hz among others; every format here takes one or two channels.
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 2;
  info.format = LibraryFormat(format);
  if (sf_format_check(&info)) return {};
  return std::string("this system's libsndfile cannot write ") + FormatName(format) + " files";
}

SoundFile SoundFile::Create(const std::string& path, FileFormat format, unsigned rate,
                            unsigned channels, bool replace, std::string* error) {
  SoundFile file;
  // O_EXCL makes refusing an existing file part of the open itself, so one that appears after an
  // earlier check is not overwritten.
  const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    *error = std::strerror(errno);
    return file;
  }
  SF_INFO info{};
  info.samplerate = static_cast<int>(rate);
  info.channels = static_cast<int>(channels);
  info.format = LibraryFormat(format);
  SNDFILE* opened = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  if (!opened) {
    *error = sf_strerror(nullptr);
    close(fd);
    unlink(path.c_str());
    return file;
  }
  file.file_ = opened;
  file.fd_ = fd;
  file.format_ = format;
  return file;
}

// The source keeps a null file_, so its destructor's Close does nothing and the file is closed
// once.
SoundFile::SoundFile(SoundFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      fd_(std::exchange(other.fd_, -1)),
      format_(other.format_) {}

SoundFile& SoundFile::operator=(SoundFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    fd_ = std::exchange(other.fd_, -1);
    format_ = other.format_;
  }
  return *this;
}

bool SoundFile::Write(const std::int16_t* samples, std::uint64_t frames, std::string* error) {
  const sf_count_t wanted = static_cast<sf_count_t>(frames);
  // A short count fails too: 4000 frames taken of 4800 gives false.
  if (sf_writef_short(file_, samples, wanted) == wanted) return true;
  *error = sf_strerror(file_);
  // The library's "System error : ..." is the system's reason behind a prefix of its own.
  if (const std::size_t colon = error->find(" : "); colon != std::string::npos) {
    // Skips the three characters of " : " as well: "System error : No space left on device."
    // leaves the text from "No".
    error->erase(0, colon + 3);
  }
  while (!error->empty() && error->back() == '.') error->pop_back();
  return false;
}

void SoundFile::UpdateHeader() {
  // Only a WAV header holds lengths that a player needs. Asked of an Ogg Vorbis stream,
  // libsndfile (1.2) writes one that no longer opens.
  if (format_ == FileFormat::Wav) sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
}

std::uint64_t SoundFile::Size() const {
  struct stat status {};
  if (fd_ < 0 || fstat(fd_, &status) != 0) return 0;
  return static_cast<std::uint64_t>(status.st_size);
}

std::string SoundFile::Close() {
  if (!file_) return {};
  // file_ is cleared before the result is known, so the destructor never closes a second time
  // after a failure.
  const int result = sf_close(std::exchange(file_, nullptr));
  fd_ = -1;
  return result == 0 ? std::string() : sf_error_number(result);
}

std::uint64_t FramesInFile(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return 0;
  // The read counts frames, not samples: 4096 stereo frames need 8192 shorts.
  std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
  std::uint64_t frames = 0;
  for (sf_count_t got; (got = sf_readf_short(file, block.data(), 4096)) > 0;) {
    frames += static_cast<std::uint64_t>(got);
  }
  sf_close(file);
  return frames;
}

}  // namespace ctl
