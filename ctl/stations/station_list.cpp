/*
 * Keeps an ordered list of text lines, some holding a station, and turns it to and from the
 * stations file's text. Parse reads up to the first line it cannot accept, and Text joins the kept
 * lines again. The name index maps a name to a position in the lines, so a method that adds,
 * replaces or removes a line must keep the two in step. The frequency counts are a cache that each
 * such change drops and the next HasFrequency rebuilds.
 */
#include "ctl/stations/station_list.h"

#include <algorithm>

#include "ctl/command_line/megahertz.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/output/report.h"
#include "platform/text/text_escape.h"

namespace ctl {

namespace {

bool IsCommentOrBlank(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// A station's line, or the reason why line is none.
std::optional<SavedStation> ReadStation(std::string_view line, std::string& reason) {
  // The first blank ends the frequency, so an indented station line gives separator 0 and is
  // refused.
  const std::size_t separator = line.find_first_of(" \t");
  if (separator == std::string_view::npos || separator == 0) {
    reason = "not a frequency and a name separated by a tab";
    return std::nullopt;
  }
  SavedStation station;
  station.frequency = std::string(line.substr(0, separator));
  const auto mhz = BandFrequency(station.frequency);
  if (!mhz) {
    reason = "\"" + station.frequency + "\" is not a frequency strictly between " +
             BandLimitsText() + " MHz";
    return std::nullopt;
  }
  station.mhz = *mhz;
  // One separator: a name may begin with blanks of its own.
  const auto name = platform::ReadOneLine(line.substr(separator + 1));
  if (!name) {
    reason = "the name has a backslash that begins no escape";
    return std::nullopt;
  }
  station.name = *name;
  if (station.name.empty()) {
    reason = "the station has no name";
    return std::nullopt;
  }
  return station;
}

std::string StationLine(const SavedStation& station) {
  return station.frequency + "\t" + platform::OneLine(station.name);
}

}  // namespace

// The name of line i, which has a station: what the index compares.
auto StationList::NameAt() const {
  // The return type is deduced, so this definition must stand before the methods that call it. The
  // station is read unchecked, which holds because only lines with a station are indexed.
  return [this](std::size_t i) -> std::string_view { return lines_[i].station->name; };
}

void StationList::Add(Line line) {
  // Indexed before the push, while lines_.size() is still the place the line is about to take and
  // its name has not been moved away.
  if (line.station) lineOfName_.Insert(line.station->name, lines_.size(), NameAt());
  stationsAtFrequency_.reset();
  lines_.push_back(std::move(line));
}

void StationList::IndexNames() {
  lineOfName_.Clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].station) lineOfName_.Insert(lines_[i].station->name, i, NameAt());
  }
}

std::size_t StationList::LineOf(std::string_view name) const {
  return lineOfName_.Find(name, NameAt());
}

StationList::Parsed StationList::Parse(std::string_view text) {
  Parsed parsed;
  // An upper bound: "a\nb" counts 2 lines and "a\nb\n" counts 3, though the loop makes 2 of
  // either.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  parsed.list.lines_.reserve(lines);
  parsed.list.lineOfName_.Reserve(lines);
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    std::string_view line = raw;
    if (line.ends_with('\r')) line.remove_suffix(1);  // a file edited on Windows
    // Keeps raw rather than line, so that a trailing carriage return is written back.
    Line kept{std::string(raw), std::nullopt};
    if (!IsCommentOrBlank(line)) {
      std::string reason;
      kept.station = ReadStation(line, reason);
      // One look-up both checks the name against the lines before it and indexes it.
      const std::size_t next = parsed.list.lines_.size();
      // Insert gives back next for a new name and the earlier line's place for a repeated one. The
      // line is pushed only below, so next must equal its later position.
      if (kept.station &&
          parsed.list.lineOfName_.Insert(kept.station->name, next, parsed.list.NameAt()) != next) {
        reason = "the name is saved on an earlier line already";
        kept.station.reset();
      }
      if (!kept.station) {
        // The list returned beside the reason holds just the lines before this one.
        parsed.unreadable = Unreadable{number, reason};
        return parsed;
      }
    }
    parsed.list.lines_.push_back(std::move(kept));
  }
  return parsed;
}

std::string StationList::Text() const {
  std::size_t size = 0;
  // One more for each line's newline, which the last line gets even if the file read had none.
  for (const Line& line : lines_) size += line.text.size() + 1;
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_) {
    text += line.text;
    text += '\n';
  }
  return text;
}

std::vector<SavedStation> StationList::Stations() const {
  std::vector<SavedStation> stations;
  stations.reserve(lineOfName_.Size());
  for (const Line& line : lines_) {
    if (line.station) stations.push_back(*line.station);
  }
  return stations;
}

const SavedStation* StationList::Find(std::string_view name) const {
  const std::size_t line = LineOf(name);
  // The pointer leads into lines_, so a later Save or Forget may leave it dangling.
  return line == NameIndex::kNone ? nullptr : &*lines_[line].station;
}

bool StationList::HasFrequency(std::string_view frequency) const {
  if (!stationsAtFrequency_) {
    stationsAtFrequency_.emplace();
    for (const Line& line : lines_) {
      // Keyed by ShownMHz's text, not the file's own spelling, so callers must ask with that form.
      if (line.station) ++(*stationsAtFrequency_)[ShownMHz(line.station->mhz)];
    }
  }
  return stationsAtFrequency_->contains(std::string(frequency));
}

void StationList::Save(const std::string& name, long double mhz) {
  SavedStation station{name, ShownMHz(mhz), mhz};
  if (const std::size_t found = LineOf(name); found != NameIndex::kNone) {
    // The name and place stay the same, so the index needs no change here.
    Line& line = lines_[found];
    stationsAtFrequency_.reset();
    line.text = StationLine(station);
    line.station = std::move(station);
    return;
  }
  // Braces evaluate from left to right, so the text is made before station is moved from.
  Add({StationLine(station), std::move(station)});
}

std::optional<SavedStation> StationList::Forget(std::string_view name) {
  const std::size_t found = LineOf(name);
  if (found == NameIndex::kNone) return std::nullopt;
  const auto line = lines_.begin() + static_cast<std::ptrdiff_t>(found);
  // Taken out before the erase destroys the line.
  SavedStation station = std::move(*line->station);
  lines_.erase(line);
  stationsAtFrequency_.reset();
  IndexNames();  // the lines after it moved up
  return station;
}

std::string NameRefusal(const std::string& name) {
  // The first check that applies gives the message: "-5" is refused for its dash.
  if (name.empty()) return "a station's name cannot be empty";
  if (name.starts_with('-')) return "a station's name cannot begin with -, as an option does";
  if (IsNumberWord(name)) return "a station's name cannot be a number, which tune takes for MHz";
  return {};
}

}  // namespace ctl
