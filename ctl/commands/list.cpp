/*
 * Prints the devices of the session together with the nodes that enumeration had to skip. One
 * Report collects both forms of the result: a text line for each device, and the "devices" and
 * "skipped" members for JSON. An empty list fails the command only when nodes were skipped.
 */
#include "ctl/command_line/command.h"
#include "ctl/device_choice.h"
#include "ctl/session.h"
#include "ctl/skipped_devices.h"
#include "platform/devices/devices.h"

namespace ctl {

namespace {

Outcome List(Session& session) {
  const TStringList& devices = session.Devices();
  Report report;
  std::vector<Json> entries;
  for (int i = 0; i < devices.Count(); ++i) {
    const std::string& name = devices.Items()[i].text;
    const platform::DeviceDetails details = DetailsOf(devices, i);
    std::string nodes;
    std::vector<Json> nodeList;
    for (const std::string& node : details.nodes) {
      // Joins the nodes with commas for the text line, while nodeList keeps them apart for JSON.
      nodes += (nodes.empty() ? "" : ",") + node;
      nodeList.push_back(Json::String(node));
    }
    // A "-" stands in for missing nodes or bus, so each line keeps its four fields. The JSON entry
    // below holds the empty array or string instead.
    report.AddLine({}, {std::to_string(i), name, nodes.empty() ? "-" : nodes,
                        details.bus.empty() ? "-" : details.bus});
    entries.push_back(Json::Object({{"index", Json::Number(i)},
                                    {"name", Json::String(name)},
                                    {"nodes", Json::Array(nodeList)},
                                    {"bus", Json::String(details.bus)}}));
  }
  report.AddMember("devices", Json::Array(entries));
  // The nodes that the listing skipped, which standard error has shown line by line.
  const auto& unlisted = platform::UnlistedDevices();
  std::vector<Json> skipped;
  for (const platform::UnlistedDevice& device : unlisted) {
    skipped.push_back(Json::Object(
        {{"node", Json::String(device.device)}, {"reason", Json::String(device.reason)}}));
  }
  report.AddMember("skipped", Json::Array(skipped));
  // Reported before the failure check, so the skipped nodes and their reasons are in the result
  // even when the command then fails.
  session.ReportResult(report);
  // Nodes there are, but none that this user may open: an empty list would look like no card.
  if (devices.Count() == 0 && !unlisted.empty()) {
    session.ReportFailure("no device could be listed (" + SkippedSummary(unlisted) + ")");
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace

// This unit includes no declaration of the constant, so extern here is what lets the command table
// refer to it.
extern const CommandDef kListCommand = {
    "list",
    [] {
      return std::string(
          R"(  list               the device list in enumeration order: index, unique name, nodes and bus
                     ("sim" for a simulated card), tab-separated
)");
    },
    false,
    [](Arguments&) -> Action { return List; },
};

}  // namespace ctl
