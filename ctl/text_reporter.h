/*
 * Declares a Reporter that prints plain text to two streams it is given.
 */
#pragma once

#include <ostream>

#include "ctl/reporter.h"

namespace ctl {

class TextReporter final : public Reporter {
 public:
  TextReporter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void Result(std::string_view command, const Report& report) override;
  void Failure(std::string_view command, std::string_view message) override;
  void Finish(int) override {}

 private:
  // Both streams are only referenced, so they must outlive the reporter.
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace ctl
