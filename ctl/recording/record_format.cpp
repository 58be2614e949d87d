/*
 * Maps file name extensions to formats, and formats to report names, by scanning one table; a new
 * format needs a row there and a mention in kRecordExtensions.
 */
#include "ctl/recording/record_format.h"

#include <cctype>
#include <string>

namespace ctl {

namespace {

struct Extension {
  const char* text;
  FileFormat format;
  const char* name;
};

constexpr Extension kExtensions[] = {
    {".wav", FileFormat::Wav, "wav"},
    {".flac", FileFormat::Flac, "flac"},
    {".ogg", FileFormat::OggVorbis, "ogg"},
    {".opus", FileFormat::Opus, "opus"},
};

}  // namespace

const char* const kRecordExtensions = ".wav, .flac, .ogg (Vorbis) or .opus";

std::optional<FileFormat> FormatForFileName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.rfind('/');
  // A dot before the last slash belongs to a directory: "a.b/song" has no extension, while
  // "a/song.FLAC" gives ".flac" once lowered.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  std::string extension(name.substr(dot));
  // tolower takes only unsigned char values or EOF, so a negative char must be cast first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Extension& known : kExtensions) {
    if (extension == known.text) return known.format;
  }
  return std::nullopt;
}

const char* FormatName(FileFormat format) {
  for (const Extension& known : kExtensions) {
    if (known.format == format) return known.name;
  }
  return "";
}

}  // namespace ctl
