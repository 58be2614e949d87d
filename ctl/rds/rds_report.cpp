/*
 * Adds the parts of an RDS report to a command's result in a fixed order.
 */
#include "ctl/rds/rds_report.h"

#include "ctl/rds/rds_reading.h"

namespace ctl {

void AddRdsFields(Report& report, const platform::RdsReport& rds) {
  const std::string name = rds.serviceName.value.value_or("");
  const std::string pi = rds.pi.value ? PiText(*rds.pi.value) : "";
  report.AddString("name", name);
  // A missing pi leaves an empty cell in the plain line but null in JSON; a missing name is an
  // empty string in both.
  report.AddField("pi", pi, pi.empty() ? Json::Null() : Json::String(pi));
  report.AddField("type", rds.typeName, rds.type.value ? Json::String(rds.typeName) : Json::Null());
  if (rds.radioText.value) {
    report.AddString("text", *rds.radioText.value);
  } else {
    report.AddMember("text", Json::Null());  // no line without a radio text
  }
}

}  // namespace ctl
