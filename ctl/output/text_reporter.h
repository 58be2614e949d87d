/*
 * Writes results as plain text to one stream and failures to another. Both are held by reference
 * and must outlive the reporter. Nothing is held back, so Finish has nothing to write.
 */
#pragma once

#include "ctl/output/output.h"
#include "ctl/output/reporter.h"

namespace ctl {

class TextReporter final : public Reporter {
 public:
  TextReporter(Output& out, Output& err) : out_(out), err_(err) {}

  void Result(std::string_view command, const Report& report) override;
  void Partial(std::string_view command, const Report& lines) override { Result(command, lines); }
  void Failure(std::string_view command, std::string_view message) override;
  void Finish(int) override {}

 private:
  Output& out_;
  Output& err_;
};

}  // namespace ctl
