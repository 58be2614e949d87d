#pragma once

#include "ctl/output/report.h"
#include "platform/graph/dshow.h"

namespace ctl {

// "name:", "pi:", "type:" and, once complete, "text:" of what the station sent by RDS; the
// same members in JSON, text null until complete.
void AddRdsFields(Report& report, const platform::RdsReport& rds);

}  // namespace ctl
