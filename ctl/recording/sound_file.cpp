#include "ctl/recording/sound_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "ctl/recording/file_room.h"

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

// The library's reason in the program's own words: "System error : No space left on device."
// and "Error : this file format does not support pipe write." lose their prefix and full stop.
std::string LibraryWords(const char* said) {
  std::string words = said ? said : "";
  if (const std::size_t colon = words.find(" : "); colon != std::string::npos) {
    words.erase(0, colon + 3);
  }
  while (!words.empty() && words.back() == '.') words.pop_back();
  return words;
}

// Opens path for writing: made afresh, or with replace an existing file emptied. Never blocks
// (a FIFO without a reader) and never empties what is not a regular file. -1 with the reason.
int OpenForWriting(const std::string& path, bool replace, bool* created, std::string* error) {
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  *created = fd >= 0;
  if (fd < 0 && errno == EEXIST && replace) fd = open(path.c_str(), kFlags);
  if (fd < 0) {
    *error = std::strerror(errno);
    return -1;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    *error = "not a regular file";
    close(fd);
    return -1;
  }
  if (!*created && ftruncate(fd, 0) != 0) {
    *error = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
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
                            unsigned channels, bool replace, const SoundTags& tags,
                            std::string* error) {
  SoundFile file;
  bool created = false;
  const int fd = OpenForWriting(path, replace, &created, error);
  if (fd < 0) return file;
  SF_INFO info{};
  info.samplerate = static_cast<int>(rate);
  info.channels = static_cast<int>(channels);
  info.format = LibraryFormat(format);
  // The descriptor stays this program's: Close gives back the room set aside past the end
  // once the library has finished the file.
  SNDFILE* opened = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
  if (!opened) {
    *error = LibraryWords(sf_strerror(nullptr));
    close(fd);
    if (created) unlink(path.c_str());
    return file;
  }
  // Before the first frame: the compressed formats write their comments into the stream's
  // first pages. A field that the library does not take leaves the recording as it is.
  const std::pair<int, const std::string*> fields[] = {
      {SF_STR_TITLE, &tags.title}, {SF_STR_DATE, &tags.date}, {SF_STR_SOFTWARE, &tags.software}};
  for (const auto& [field, text] : fields) {
    if (!text->empty()) sf_set_string(opened, field, text->c_str());
  }
  file.file_ = opened;
  file.fd_ = fd;
  file.format_ = format;
  file.channels_ = channels;
  file.path_ = path;
  file.created_ = created;
  // The WAV header that the library wrote at the start lacks the strings' chunk in its RIFF
  // length, which a recording of no frames would keep.
  file.UpdateHeader();
  return file;
}

SoundFile::SoundFile(SoundFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      fd_(std::exchange(other.fd_, -1)),
      format_(other.format_),
      channels_(other.channels_),
      path_(std::move(other.path_)),
      created_(other.created_) {}

SoundFile& SoundFile::operator=(SoundFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    fd_ = std::exchange(other.fd_, -1);
    format_ = other.format_;
    channels_ = other.channels_;
    path_ = std::move(other.path_);
    created_ = other.created_;
  }
  return *this;
}

bool SoundFile::Write(const std::int16_t* samples, std::uint64_t frames, std::string* error) {
  // The frames unpacked: as much as any of the formats makes of them.
  const auto next = static_cast<off_t>(frames * channels_ * sizeof(std::int16_t));
  if (const int missing = MissingRoom(fd_, static_cast<off_t>(Size()), next); missing != 0) {
    *error = std::strerror(missing);
    return false;
  }
  const sf_count_t wanted = static_cast<sf_count_t>(frames);
  if (sf_writef_short(file_, samples, wanted) == wanted) return true;
  const std::string said = sf_strerror(file_);
  // A Vorbis or Opus write that the system refused says only "Unspecified internal error":
  // where the disk or the limit has no room left, that is the reason.
  if (said.find("System error") == std::string::npos) {
    if (const int missing = MissingRoom(fd_, static_cast<off_t>(Size()), 0); missing != 0) {
      *error = std::strerror(missing);
      return false;
    }
  }
  *error = LibraryWords(said.c_str());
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
  const int result = sf_close(std::exchange(file_, nullptr));
  ReleaseRoom(fd_);
  const int closed = close(std::exchange(fd_, -1));
  if (result != 0) return LibraryWords(sf_error_number(result));
  return closed == 0 ? std::string() : std::strerror(errno);
}

void SoundFile::Discard() {
  Close();
  if (created_) unlink(path_.c_str());
  created_ = false;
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
