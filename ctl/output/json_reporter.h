#pragma once

#include <vector>

#include "ctl/output/output.h"
#include "ctl/output/reporter.h"

namespace ctl {

// The whole run as one document, written by Finish:
//   {"status": 0, "results": [{"command": "list", ...}, ...], "error": null}
class JsonReporter final : public Reporter {
 public:
  JsonReporter(Output& out, Output& err) : out_(out), err_(err) {}

  void Result(std::string_view command, const Report& report) override;
  void Partial(std::string_view, const Report&) override {}
  void Failure(std::string_view command, std::string_view message) override;
  void Finish(int status) override;

 private:
  Output& out_;
  Output& err_;
  std::vector<Json> results_;
  Json error_ = Json::Null();
};

}  // namespace ctl
