#include "ctl/command.h"
#include "ctl/megahertz.h"
#include "ctl/rule_text.h"
#include "ctl/session.h"
#include "ctl/station_store.h"
#include "platform/calls/call_log.h"
#include "platform/devices/band.h"

namespace ctl {

namespace {

// The component's frequency request reports nothing; the tuner tells its answer, and the
// device why. Without a request (the tuner stood there already) the latest one tells whether
// the tuner is there.
Outcome Tune(Session& session, long double mhz, Report report = {}) {
  session.Tuner().SetFrequency(mhz);
  const auto result = session.LastTuneResult();
  if (result && platform::Failed(*result)) {
    session.DeviceFailure("tune", "the tuner refused " + ShownMHz(mhz) + " MHz",
                          platform::ResultName(*result));
    return Outcome::Failed;
  }
  if (session.DeviceFailed()) {
    session.DeviceFailure("tune", "the tuner failed at " + ShownMHz(mhz) + " MHz");
    return Outcome::Failed;
  }
  return session.Succeed("tune", report.AddFrequency("frequency", session.Tuner().Frequency()));
}

// The frequency saved under name, read when the command runs, so that a save earlier in the
// same run counts.
Outcome TuneToSaved(Session& session, const std::string& name) {
  std::optional<SavedStation> station;
  try {
    const StationList list = StationStore::OfUser().Read();
    if (const SavedStation* saved = list.Find(name)) station = *saved;
  } catch (const StationsFailure& failure) {
    return ReportStationsFailure(session, "tune", failure);
  }
  if (!station) {
    session.Reports().Failure("tune",
                              "no station is saved as \"" + name + "\" (see tvfm-ctl stations)");
    return Outcome::Failed;
  }
  return Tune(session, station->mhz,
              Report().AddLine("name", {name}).AddMember("name", Json::String(name)));
}

Action ParseTune(Arguments& arguments) {
  if (!arguments.More()) throw UsageError{"tune needs a frequency in MHz"};
  const std::string& text = arguments.Next();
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
      return "  tune MHZ|NAME      tune to MHZ, a number strictly between " + BandLimitsText() +
             ", or to the\n                     favourite station saved as NAME\n";
    },
    true,
    ParseTune,
    {.number = true, .stationName = true},
};

}  // namespace ctl
