/*
 * Removes one saved station by name. Parsing only checks that a name was given and notes that the
 * stations file is needed; the returned action does the removal when the run reaches it.
 */
#include "ctl/command_line/command.h"
#include "ctl/session.h"
#include "ctl/stations/station_store.h"

namespace ctl {

namespace {

Outcome Forget(Session& session, const std::string& name) {
  // Filled inside the update and kept outside it, because the report needs the frequency of a
  // station that is no longer in the list.
  std::optional<SavedStation> forgotten;
  try {
    StationStore::OfUser().Update([&](StationList& list) {
      forgotten = list.Forget(name);
      return forgotten.has_value();
    });
  } catch (const StationsFailure& failure) {
    return ReportStationsFailure(session, failure);
  }
  if (!forgotten) {
    session.ReportFailure("no station is saved as \"" + name + "\"");
    return Outcome::Failed;
  }
  session.ReportResult(Report().AddString("name", name).AddFrequency("frequency", forgotten->mhz));
  return Outcome::Done;
}

Action ParseForget(Arguments& arguments) {
  if (!arguments.More()) throw UsageError{"forget needs a station's name"};
  const std::string& name = arguments.Next();
  arguments.ReadsStationsFile();
  // Captures a copy of the name, so the action does not depend on the arguments still existing
  // when it runs.
  return [name](Session& session) { return Forget(session, name); };
}

}  // namespace

extern const CommandDef kForgetCommand = {
    "forget",
    [] {
      return std::string(R"(  forget NAME        remove the favourite station saved as NAME
)");
    },
    false,
    ParseForget,
    {.stationName = true},
};

}  // namespace ctl
