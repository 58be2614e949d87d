/*
 * Reports which device the session has selected, as a line of cells and as JSON members. The
 * choice is already made when the action runs, so it only reads session state, and the outcome
 * rests on whether the device still answers.
 */
#include "ctl/command_line/command.h"
#include "ctl/session.h"

namespace ctl {

namespace {

// The device is chosen, and its graph built, before this runs.
Outcome Select(Session& session) {
  // The index also picks the entry in Devices().Items(), so the number and name printed belong
  // together.
  const int index = session.SelectedIndex();
  const std::string& name = session.Devices().Items()[index].text;
  return session.ReportIfDeviceAnswers(Report()
                                           .AddLine("device", {std::to_string(index), name})
                                           .AddMember("index", Json::Number(index))
                                           .AddMember("name", Json::String(name)));
}

}  // namespace

extern const CommandDef kSelectCommand = {
    "select",
    [] {
      return std::string(
          R"(  select             choose the device and build its capture graph (the device list's choice)
)");
    },
    true,
    [](Arguments&) -> Action { return Select; },
};

}  // namespace ctl
