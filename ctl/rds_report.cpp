/*
 * Adds a station's RDS values to a report as text lines and JSON members. An incomplete pi or type
 * becomes null in JSON, but an incomplete name stays an empty string, so readers must tell the two
 * apart.
 */
#include "ctl/rds_report.h"

#include "ctl/rds_reading.h"

namespace ctl {

void AddRdsFields(Report& report, const platform::RdsReport& rds) {
  const std::string name = rds.serviceName.value.value_or("");
  const std::string pi = rds.pi.value ? PiText(*rds.pi.value) : "";
  report.AddLine("name", {name}).AddMember("name", Json::String(name));
  report.AddLine("pi", {pi}).AddMember("pi", pi.empty() ? Json::Null() : Json::String(pi));
  report.AddLine("type", {rds.typeName})
      .AddMember("type", rds.type.value ? Json::String(rds.typeName) : Json::Null());
  if (rds.radioText.value) {
    report.AddLine("text", {*rds.radioText.value})
        .AddMember("text", Json::String(*rds.radioText.value));
  } else {
    report.AddMember("text", Json::Null());
  }
}

}  // namespace ctl
