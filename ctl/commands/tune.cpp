#include "ctl/command_line/command.h"
#include "ctl/command_line/megahertz.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/session.h"
#include "ctl/stations/last_station.h"
#include "ctl/stations/station_store.h"
#include "platform/calls/call_log.h"
#include "platform/devices/band.h"

namespace ctl {

namespace {

// The component's frequency request reports nothing; the tuner tells its answer, and the
// device why. Without a request (the tuner stood there already) the latest one tells whether
// the tuner is there. Before any play the tuner is in TV mode, where a card may only keep the
// frequency until play sends it to its receiver (V4L2's does): that is all it says then.
Outcome Tune(Session& session, long double mhz, Report report = {}) {
  session.Tuner().SetFrequency(mhz);
  const auto result = session.LastTuneResult();
  if (result && platform::Failed(*result)) {
    session.ReportDeviceFailure("the tuner refused " + ShownMHz(mhz) + " MHz",
                                platform::ResultName(*result));
    return Outcome::Failed;
  }
  if (session.DeviceFailed()) {
    session.ReportDeviceFailure("the tuner failed at " + ShownMHz(mhz) + " MHz");
    return Outcome::Failed;
  }
  const long double tuned = session.Tuner().Frequency();
  if (!session.Played()) {
    report.AddFrequency("frequency", tuned, "kept for play").AddMember("tuned", Json::Bool(false));
    return session.ReportIfDeviceAnswers(report);
  }
  report.AddFrequency("frequency", tuned).AddMember("tuned", Json::Bool(true));
  const Outcome outcome = session.ReportIfDeviceAnswers(report);
  if (outcome == Outcome::Done) session.NoteStationPlayed(tuned);
  return outcome;
}

// The station that an earlier run played last, read when the command runs.
Outcome TuneToLast(Session& session) {
  std::optional<long double> mhz;
  try {
    mhz = ReadLastStation();
  } catch (const FileFailure& failure) {
    session.ReportFailure(failure.message);
    return Outcome::Failed;
  }
  if (!mhz) {
    std::string where;
    try {
      where = " (it is kept in " + PathText(LastStationPath()) + ")";
    } catch (const FileFailure&) {
    }
    session.ReportFailure("no station has been played yet" + where);
    return Outcome::Failed;
  }
  return Tune(session, *mhz);
}

// The frequency saved under name, read when the command runs, so that a save earlier in the
// same run counts.
Outcome TuneToSaved(Session& session, const std::string& name) {
  std::optional<SavedStation> station;
  try {
    const StationList list = StationStore::OfUser().Read();
    if (const SavedStation* saved = list.Find(name)) station = *saved;
  } catch (const StationsFailure& failure) {
    return ReportStationsFailure(session, failure);
  }
  if (!station) {
    session.ReportFailure("no station is saved as \"" + name + "\" (see tvfm-ctl stations)");
    return Outcome::Failed;
  }
  return Tune(session, station->mhz, Report().AddString("name", name));
}

Action ParseTune(Arguments& arguments) {
  if (!arguments.More()) throw UsageError{"tune needs a frequency in MHz"};
  const std::string& text = arguments.Next();
  // An option, since no saved station's name begins with '-'.
  if (text == "--last") return TuneToLast;
  // A word that is not a number is a saved station's name.
  if (!text.empty() && !text.starts_with('-') && !IsNumberWord(text)) {
    arguments.ReadsStationsFile();
    return [name = text](Session& session) { return TuneToSaved(session, name); };
  }
  const auto mhz = BandFrequency(text);
  if (!mhz) {
    throw UsageError{"tune: \"" + text + "\" is not a frequency strictly between " +
                     BandLimitsText() + " MHz"};
  }
  return [mhz = *mhz](Session& session) { return Tune(session, mhz); };
}

}  // namespace

extern const CommandDef kTuneCommand = {
    "tune",
    [] {
      return "  tune MHZ|NAME|--last\n"
             "                     tune to MHZ, a number strictly between " +
             BandLimitsText() + R"(, to the
                     favourite station saved as NAME, or with --last to the
                     station that tvfm-ctl played last (play, tune or seek; kept
                     when a run ends). Before any play it prints "kept for
                     play": play sends the frequency to the card
)";
    },
    true,
    ParseTune,
    {.values = "--last", .number = true, .stationName = true},
};

}  // namespace ctl
