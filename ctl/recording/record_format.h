#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ctl {

// The kinds of file that record writes, chosen by the file name's extension. The same on every
// system, so that the command line reads alike everywhere.
enum class FileFormat { Wav, Flac, OggVorbis, Opus };

// The format that a file name's extension asks for (".wav", ".flac", ".ogg", ".opus", letter
// case ignored); nullopt for any other name.
std::optional<FileFormat> FormatForFileName(std::string_view name);
// The format's name in reports: "wav", "flac", "ogg", "opus".
const char* FormatName(FileFormat format);
// The extensions as --help and the usage error list them.
extern const char* const kRecordExtensions;

// What record was asked to do.
struct RecordRequest {
  std::string file;
  FileFormat format = FileFormat::Wav;
  std::optional<std::chrono::milliseconds> duration;  // nullopt: until Ctrl-C, SIGTERM or SIGHUP
  bool replace = false;                               // --force
};

}  // namespace ctl
