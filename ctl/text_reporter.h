#pragma once

#include <ostream>

#include "ctl/reporter.h"

namespace ctl {

class TextReporter final : public Reporter {
 public:
  TextReporter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void Devices(const TStringList& list) override;
  void Selected(int index, const std::string& name) override;
  void Played(std::int32_t volume, std::int32_t signal) override;
  void Stopped() override {}
  void Tuned(const std::string& frequency) override;
  void Sought(bool upward, const std::string& frequency, bool found) override;
  void Signal(std::int32_t strength) override;
  void Volume(std::int32_t level) override;
  void Scanned(const std::vector<StationFound>& stations, std::int32_t volume) override;
  void Failure(std::string_view command, std::string_view message) override;
  void Finish(int) override {}

 private:
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace ctl
