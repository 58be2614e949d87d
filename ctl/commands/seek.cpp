#include "ctl/commands/seek.h"

#include "ctl/command_line/command.h"
#include "ctl/commands/play.h"

namespace ctl {

Outcome SeekStation(Session& session, bool upward, bool& found) {
  found = false;
  if (!EnsureListening(session)) return Outcome::Failed;
  TDSTVTuner& tuner = session.Tuner();
  // The search mutes the card and sets back the level it finds; one that does not come back
  // would leave it silent.
  const std::int32_t level = tuner.GetVolume();
  // The search ends at the first request that the device failed: a step whose request failed
  // would show the signal of another frequency, or none.
  found = tuner.Seek(upward, [&] { return session.SearchMustEnd(); });
  if (session.DeviceFailed()) {
    session.ReportDeviceFailure("the device failed at " + ShownMHz(tuner.Frequency()) + " MHz");
    return Outcome::Failed;
  }
  if (!found && session.HaltRequested()) return Outcome::Halted;
  if (!session.CheckVolumeIs(level)) return Outcome::Failed;
  if (found) session.NoteStationPlayed(tuner.Frequency());
  return session.ReportIfDeviceAnswers(
      Report()
          .AddMember("direction", Json::String(upward ? "up" : "down"))
          .AddFrequency("frequency", tuner.Frequency())
          .AddField("found", found ? "found" : "none", Json::Bool(found), "station"));
}

std::string NoStationText(bool upward) {
  return std::string("no station found ") + (upward ? "up to the top" : "down to the bottom") +
         " of the band";
}

namespace {

Outcome Seek(Session& session, bool upward) {
  bool found = false;
  const Outcome reported = SeekStation(session, upward, found);
  if (reported != Outcome::Done) return reported;
  if (!found) {
    session.ReportFailure(NoStationText(upward));
    return Outcome::Failed;
  }
  return Outcome::Done;
}

Action ParseSeek(Arguments& arguments) {
  const std::string* direction = arguments.Peek();
  if (!direction || (*direction != "up" && *direction != "down")) {
    throw UsageError{"seek needs a direction, up or down"};
  }
  const bool upward = arguments.Next() == "up";
  return [upward](Session& session) { return Seek(session, upward); };
}

}  // namespace

extern const CommandDef kSeekCommand = {
    "seek",
    [] {
      return std::string(
          R"(  seek up|down       search up or down in 0.1 MHz steps, muted (the >> and << buttons); print
                     the frequency reached and whether a station was found
)");
    },
    true,
    ParseSeek,
    {.values = "up down"},
};

}  // namespace ctl
