/*
 * Lists the favourite stations from the user's file, as tab-separated lines and as a JSON array
 * that comes with the file's path. Stations reads everything before it builds the report, so a
 * file that fails prints no part of the list.
 */
#include "ctl/command_line/command.h"
#include "ctl/session.h"
#include "ctl/stations/station_store.h"
#include "ctl/stations/stations_file.h"

namespace ctl {

namespace {

Outcome Stations(Session& session) {
  std::vector<SavedStation> stations;
  std::string file;
  try {
    const StationStore store = StationStore::OfUser();
    file = PathText(store.File());
    stations = store.Read().Stations();
  } catch (const StationsFailure& failure) {
    return ReportStationsFailure(session, failure);
  }
  Report report;
  std::vector<Json> entries;
  for (const SavedStation& station : stations) {
    // One text serves both the line and the JSON number, so the two can't round differently.
    const std::string shown = ShownMHz(station.mhz);
    report.AddLine({}, {shown, station.name});
    entries.push_back(Json::Object(
        {{"frequency", Json::NumberText(shown)}, {"name", Json::String(station.name)}}));
  }
  // With no favourites there are no lines, but the array is still added, empty.
  report.AddMember("file", Json::String(file)).AddMember("stations", Json::Array(entries));
  session.ReportResult(report);
  return Outcome::Done;
}

}  // namespace

// Passes false where the commands that use the tuner pass true: Stations needs the session for
// reporting alone.
extern const CommandDef kStationsCommand = {
    "stations",
    [] {
#ifdef _WIN32
      // Raw, since in a plain literal the \t of \tvfm would become a tab.
      const char* file = R"(%APPDATA%\tvfm\stations)";
#else
      const char* file =
          "$XDG_CONFIG_HOME/tvfm/stations\n                     (~/.config/tvfm/stations)";
#endif
      return std::string(
                 R"(  stations           the favourite stations in the file's order: frequency and name,
                     tab-separated, as kept in )") +
             file + "\n";
    },
    false,
    [](Arguments& arguments) -> Action {
      arguments.ReadsStationsFile();
      return Stations;
    },
};

}  // namespace ctl
