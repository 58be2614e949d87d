#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ctl/stations/name_index.h"

namespace ctl {

// One favourite station: its name and its frequency as the file holds it ("104.00").
struct SavedStation {
  std::string name;
  std::string frequency;
  long double mhz = 0;
};

// The stations file as lines: one station a line, "FREQUENCY<TAB>NAME", the name written as
// platform::OneLine shows it (so that any name stays on its line and reads back byte for
// byte); lines whose first non-blank character is '#', and blank lines, are kept as they are.
// A line that nothing changes is written back exactly as it was read.
class StationList {
 public:
  struct Unreadable {
    std::size_t line;  // from 1
    std::string reason;
  };
  struct Parsed;
  static Parsed Parse(std::string_view text);

  std::string Text() const;
  std::vector<SavedStation> Stations() const;
  const SavedStation* Find(std::string_view name) const;
  // Saves the station under name; a name saved already keeps its place and takes the new
  // frequency.
  void Save(const std::string& name, long double mhz);
  // Whether a station shows this frequency text already, under any name.
  bool HasFrequency(std::string_view frequency) const;
  // The station saved under name, now removed, or nullopt when there is none.
  std::optional<SavedStation> Forget(std::string_view name);

 private:
  struct Line {
    std::string text;                     // as read, without its end of line
    std::optional<SavedStation> station;  // none for a comment or a blank line
  };
  void Add(Line line);
  void IndexNames();
  auto NameAt() const;
  std::size_t LineOf(std::string_view name) const;

  std::vector<Line> lines_;
  // So that reading a file, which checks each name against those before it, and the look-ups
  // take a time in proportion to the stations, not to their square.
  NameIndex lineOfName_;
  // The shown frequencies, made at the first HasFrequency after a change (scan --save asks for
  // each station it found), as the reads that list the stations never need them.
  mutable std::optional<std::unordered_map<std::string, std::size_t>> stationsAtFrequency_;
};

struct StationList::Parsed {
  StationList list;
  std::optional<Unreadable> unreadable;  // the first line that could not be read
};

// Why save cannot take name for a station's, or empty when it can: it is empty, is a number
// (tune would take it for a frequency) or begins with '-' (as an option does). The file holds
// any name that is not empty: scan --save names a station by its frequency ("104.00"), which
// tune reaches as a number.
std::string NameRefusal(const std::string& name);

}  // namespace ctl
