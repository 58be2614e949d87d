/*
 * Runs command-line tools through a shell and turns what they print into numbers or tags. A path
 * goes through Quoted into the command, Output runs it and collects its text, and Seconds or a
 * loop over the lines parses that. A failed command gives nullopt, or an empty map for the tags.
 */
#include "other_readers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The command's standard output, or nullopt when it failed.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, got);
  }
  // Text already read is dropped when the exit status is not zero, so a partial answer does not
  // count.
  if (pclose(pipe) != 0) return std::nullopt;
  return text;
}

// Single quotes keep the shell from expanding the path. A quote inside it closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<double> Seconds(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  try {
    return std::stod(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

bool OtherReadersInstalled() {
  return std::system(
             "{ command -v soxi && command -v sndfile-info && command -v ffprobe; } >/dev/null") ==
         0;
}

std::optional<double> SoxiSeconds(const std::string& path) {
  return Seconds(Output("soxi -D " + Quoted(path)));
}

std::optional<long> SndfileInfoFrames(const std::string& path) {
  const std::optional<std::string> text = Output("sndfile-info " + Quoted(path));
  if (!text) return std::nullopt;
  // The summary's line, unindented, after the header's dump.
  std::optional<long> frames;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("Frames ")) continue;
    const std::size_t colon = line.find(':');
    try {
      // Without a colon, npos + 1 wraps to 0 and stol fails on the word "Frames", which gives
      // nullopt as well.
      frames = std::stol(line.substr(colon + 1));
    } catch (const std::exception&) {
      frames = std::nullopt;  // "unknown"
    }
  }
  return frames;
}

std::optional<double> FfprobeSeconds(const std::string& path) {
  return Seconds(
      Output("ffprobe -v error -show_entries format=duration -of csv=p=0 " + Quoted(path)));
}

std::map<std::string, std::string> FfprobeTags(const std::string& path) {
  std::map<std::string, std::string> tags;
  const std::optional<std::string> text = Output(
      "ffprobe -v error -show_entries format_tags:stream_tags -of default=nw=1 " + Quoted(path));
  if (!text) return tags;
  // One "TAG:name=value" line each.
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("TAG:")) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // For "TAG:title=A=B" equals is 9, so the name is the 5 characters from 4 on and the value is
    // "A=B".
    std::string name = line.substr(4, equals - 4);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tags[name] = line.substr(equals + 1);
  }
  return tags;
}
