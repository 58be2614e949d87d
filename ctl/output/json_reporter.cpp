/*
 * Holds results and the latest failure in memory until Finish writes them as one line, while each
 * failure also goes to err at once.
 */
#include "ctl/output/json_reporter.h"

namespace ctl {

void JsonReporter::Result(std::string_view command, const Report& report) {
  Json::Members members{{"command", Json::String(command)}};
  // The report's members follow "command" in their own order.
  members.insert(members.end(), report.members.begin(), report.members.end());
  results_.push_back(Json::Object(members));
}

void JsonReporter::Failure(std::string_view command, std::string_view message) {
  err_ << ErrorLine(command, message) << '\n';
  err_.Flush();
  // A later failure replaces this one; an empty command becomes null.
  error_ = Json::Object({{"command", command.empty() ? Json::Null() : Json::String(command)},
                         {"message", Json::String(message)}});
}

void JsonReporter::Finish(int status) {
  out_ << Json::Object({{"status", Json::Number(status)},
                        {"results", Json::Array(results_)},
                        {"error", error_}})
              .Text()
       << '\n';
  out_.Flush();
}

}  // namespace ctl
