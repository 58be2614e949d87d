#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "ctl/reporter.h"

namespace ctl {

// The whole run as one document, written by Finish:
//   {"status": 0, "results": [{"command": "list", ...}, ...], "error": null}
class JsonReporter final : public Reporter {
 public:
  JsonReporter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void Devices(const TStringList& list) override;
  void Selected(int index, const std::string& name) override;
  void Played(std::int32_t volume, std::int32_t signal) override;
  void Stopped() override;
  void Tuned(const std::string& frequency) override;
  void Sought(bool upward, const std::string& frequency, bool found) override;
  void Signal(std::int32_t strength) override;
  void Volume(std::int32_t level) override;
  void Scanned(const std::vector<StationFound>& stations, std::int32_t volume) override;
  void Failure(std::string_view command, std::string_view message) override;
  void Finish(int status) override;

 private:
  // Adds {"command": command, <members>}; members is empty or starts with ", ".
  void Add(const char* command, const std::string& members);

  std::ostream& out_;
  std::ostream& err_;
  std::vector<std::string> results_;
  std::string error_ = "null";
};

}  // namespace ctl
