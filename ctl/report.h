#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ctl/json.h"

namespace ctl {

// A frequency by the window's display rule, with a "." separator: "104.00". It is also a JSON
// number as it stands.
std::string ShownMHz(long double mhz);

// One command's result as both outputs show it: plain lines, each "LABEL: CELL<TAB>CELL..."
// (or the cells alone without a label), and the members of the command's JSON object. Cells
// are data: the plain output escapes them.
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
  // "key: N" and "key": N.
  Report& AddNumber(const std::string& key, std::int64_t value) {
    return AddLine(key, {std::to_string(value)}).AddMember(key, Json::Number(value));
  }
  // "key: 104.00" and "key": 104.00, a frequency by the display rule.
  Report& AddFrequency(const std::string& key, long double mhz) {
    const std::string shown = ShownMHz(mhz);
    return AddLine(key, {shown}).AddMember(key, Json::NumberText(shown));
  }
};

}  // namespace ctl
