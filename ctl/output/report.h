#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ctl/output/json.h"

namespace ctl {

// A frequency by the window's display rule, with a "." separator: "104.00". It is also a JSON
// number as it stands.
std::string ShownMHz(long double mhz);

// One command's result as both outputs show it: plain lines, each "LABEL: CELL<TAB>CELL..."
// (or the cells alone without a label), and the members of the command's JSON object. Cells
// are data: the plain output escapes them. A field is added once, for both outputs (AddField
// and its kinds below); AddLine and AddMember are for what one output alone shows (a table's
// rows as lines, the same stations as a JSON array).
struct Report {
  struct Line {
    std::string label;
    std::vector<std::string> cells;
  };
  std::vector<Line> lines;
  Json::Members members;

  Report& AddLine(std::string label, std::vector<std::string> cells) {
    lines.push_back({std::move(label), std::move(cells)});
    return *this;
  }
  Report& AddMember(std::string key, Json value) {
    members.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  // One field in both outputs: the plain line "LABEL: TEXT" and the JSON member "KEY": value,
  // whose label is the key unless one is given ("station: found" beside "found": true).
  Report& AddField(const std::string& key, std::string text, Json value, std::string label = {}) {
    AddLine(label.empty() ? key : std::move(label), {std::move(text)});
    return AddMember(key, std::move(value));
  }
  // "key: TEXT" and "key": "TEXT".
  Report& AddString(const std::string& key, const std::string& text) {
    return AddField(key, text, Json::String(text));
  }
  // "key: N" and "key": N.
  Report& AddNumber(const std::string& key, std::int64_t value) {
    return AddField(key, std::to_string(value), Json::Number(value));
  }
  // "key: 104.00" and "key": 104.00, a frequency by the display rule; label as AddField's.
  Report& AddFrequency(const std::string& key, long double mhz, std::string label = {}) {
    const std::string shown = ShownMHz(mhz);
    return AddField(key, shown, Json::NumberText(shown), std::move(label));
  }
  // "key: yes" or "key: no", and "key": true or false.
  Report& AddYesNo(const std::string& key, bool value) {
    return AddField(key, value ? "yes" : "no", Json::Bool(value));
  }
};

}  // namespace ctl
