/*
 * Turns each reported result into a finished JSON object at once and keeps these texts in order in
 * results_ until Finish joins them into one document. A failure goes two ways: its plain line
 * reaches err_ immediately, while its JSON form waits in error_ for Finish.
 */
#include "ctl/json_reporter.h"

#include "ctl/text_escape.h"

namespace ctl {

namespace {

// The leading comma lets members be chained with + behind the command: Member("found", "true")
// gives , "found": true. The value goes in unquoted, so text must pass through JsonQuoted first.
std::string Member(const char* key, const std::string& jsonValue) {
  return std::string(", \"") + key + "\": " + jsonValue;
}

std::string Member(const char* key, std::int32_t value) {
  return Member(key, std::to_string(value));
}

}  // namespace

void JsonReporter::Add(const char* command, const std::string& members) {
  results_.push_back("{\"command\": " + JsonQuoted(command) + members + "}");
}

void JsonReporter::Devices(const TStringList& list) {
  std::string devices;
  for (int i = 0; i < list.Count(); ++i) {
    devices += (i ? ", " : "") + std::string("{\"index\": ") + std::to_string(i) +
               ", \"name\": " + JsonQuoted(list.Items()[i].text) + "}";
  }
  Add("list", Member("devices", "[" + devices + "]"));
}

void JsonReporter::Selected(int index, const std::string& name) {
  Add("select", Member("index", index) + Member("name", JsonQuoted(name)));
}

void JsonReporter::Played(std::int32_t volume, std::int32_t signal) {
  Add("play", Member("volume", volume) + Member("signal", signal));
}

void JsonReporter::Stopped() {
  Add("stop", {});
}

// A frequency's display text ("104.00") is a JSON number as it stands.
void JsonReporter::Tuned(const std::string& frequency) {
  Add("tune", Member("frequency", frequency));
}

void JsonReporter::Sought(bool upward, const std::string& frequency, bool found) {
  Add("seek", Member("direction", upward ? "\"up\"" : "\"down\"") + Member("frequency", frequency) +
                  Member("found", found ? "true" : "false"));
}

void JsonReporter::Signal(std::int32_t strength) {
  Add("signal", Member("signal", strength));
}

void JsonReporter::Volume(std::int32_t level) {
  Add("volume", Member("volume", level));
}

void JsonReporter::Scanned(const std::vector<StationFound>& stations, std::int32_t volume) {
  std::string list;
  for (const auto& station : stations) {
    // The list is empty only before the first station, so each later one brings its own separator;
    // no stations gives [].
    list += (list.empty() ? "{\"frequency\": " : ", {\"frequency\": ") + station.frequency +
            ", \"signal\": " + std::to_string(station.signal) + "}";
  }
  Add("scan", Member("stations", "[" + list + "]") + Member("volume", volume));
}

void JsonReporter::Failure(std::string_view command, std::string_view message) {
  err_ << ErrorLine(command, message) << std::endl;
  // A later failure replaces this one, so the document carries only the last, though err_ got a
  // line for each. An empty command becomes null.
  error_ = "{\"command\": " + (command.empty() ? std::string("null") : JsonQuoted(command)) +
           ", \"message\": " + JsonQuoted(message) + "}";
}

// Call it after the last report. error_ starts as the text null, so a run without failures needs
// no separate case.
void JsonReporter::Finish(int status) {
  out_ << "{\"status\": " << status << ", \"results\": [";
  for (std::size_t i = 0; i < results_.size(); ++i) out_ << (i ? ", " : "") << results_[i];
  out_ << "], \"error\": " << error_ << "}" << std::endl;
}

}  // namespace ctl
