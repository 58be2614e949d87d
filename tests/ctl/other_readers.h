#pragma once

#include <map>
#include <optional>
#include <string>

// A sound file as programs that this project did not write read it: sox's soxi, libsndfile's
// sndfile-info and FFmpeg's ffprobe (Debian's sox, sndfile-programs and ffmpeg, which
// scripts/install-packages test installs). Each gives nullopt where the program could not read
// the file.

// Whether all three are installed (a package's build has none of them).
bool OtherReadersInstalled();

// The length that soxi reads from the file's header (soxi -D), in seconds.
std::optional<double> SoxiSeconds(const std::string& path);
// The frames that sndfile-info reports from the header ("Frames : N"), not "unknown".
std::optional<long> SndfileInfoFrames(const std::string& path);
// The length that ffprobe gives the file, in seconds.
std::optional<double> FfprobeSeconds(const std::string& path);
// The file's tags as ffprobe reads them, those of the container and of its stream, the names
// in lower case ("title", "date", "encoder").
std::map<std::string, std::string> FfprobeTags(const std::string& path);
