#include "ctl/commands/play.h"

#include <algorithm>
#include <optional>

#include "ctl/command_line/command.h"
#include "ctl/command_line/command_table.h"
#include "ctl/command_line/seconds_option.h"
#include "ctl/commands/stop.h"
#include "ctl/playing_wait.h"
#include "ctl/session.h"
#include "platform/calls/call_log.h"
#include "tuner/volume_levels.h"

namespace ctl {

namespace {

// What keeps the card sounding after the run, where it can: the run's end releases the graph,
// and the release mutes the receiver.
Outcome KeepPlaying(Session& session) {
  switch (session.KeepPlaying()) {
    case Session::Keeping::Yes:
      return Outcome::Done;
    case Session::Keeping::NotItsOwnSound:
      session.ReportDeviceFailure(
          "--keep needs a card whose sound leaves it by cable; tvfm-ctl plays "
          "this card's sound itself, which ends with the run");
      return Outcome::Failed;
    case Session::Keeping::No:
      break;
  }
  session.ReportDeviceFailure("the card cannot go on playing after tvfm-ctl ends");
  return Outcome::Failed;
}

// Where the tuner stands once play has tuned it: as the card reports it, where it tells, else
// the frequency that the component asked for and the tuner took. nullopt, the failure
// reported, when the card did not answer.
std::optional<long double> PlayedFrequency(Session& session) {
  using namespace platform;  // S_OK and E_NOINTERFACE are the system's own on Windows
  long double mhz = session.Tuner().Frequency();
  const HRESULT hr = session.TunedFrequency(&mhz);
  if (hr == S_OK || hr == S_FALSE || hr == E_NOINTERFACE) {
    if (hr != S_OK) mhz = session.Tuner().Frequency();
    return mhz;
  }
  session.ReportDeviceFailure("the tuner did not tell its frequency", ResultName(hr));
  return std::nullopt;
}

// The Play button: Play, the slider to the level read back (its change handler sets that level
// when the position moves), the signal bar to the strength. Then, with a duration or
// untilInterrupted, the wait and the Stop button; with keep, the card left playing. Quiet: as
// a listening command starts the receiver, without play's lines.
Outcome Play(Session& session, std::optional<std::chrono::milliseconds> duration,
             bool untilInterrupted, bool keep, bool quiet = false) {
  TDSTVTuner& tuner = session.Tuner();
  const bool running = tuner.Play();
  session.NotePlayed();
  const std::int32_t level = std::clamp(tuner.GetVolume(), 0, kTopVolumeLevel);
  if (level != session.SliderLevel()) {
    session.MoveSlider(level);
    tuner.SetVolume(level);
  }
  session.RestoreVolumeTo(level);
  const std::int32_t signal = tuner.GetSignalStrength();
  if (!running) {
    if (!quiet) {
      session.ReportResult(Report().AddNumber("volume", level).AddNumber("signal", signal));
    }
    const bool graphLost = tuner.CurrentState() != TDSTVTuner::State::DeviceWithGraph;
    session.ReportDeviceFailure(graphLost ? tuner.ErrorMessage() : "the graph did not start");
    return Outcome::Failed;
  }
  // Nor does it read its frequency request's answer: a frequency that the tuner refused is no
  // play, where the device has not told it as a failure already (on Windows none does).
  if (const auto tuned = session.LastTuneResult();
      tuned && platform::Failed(*tuned) && !session.DeviceFailed()) {
    session.ReportDeviceFailure("the tuner refused " + ShownMHz(tuner.Frequency()) + " MHz",
                                platform::ResultName(*tuned));
    return Outcome::Failed;
  }
  const std::optional<long double> mhz = PlayedFrequency(session);
  if (!mhz) return Outcome::Failed;
  // The graph runs, but the component does not test the tuner's and the sound's answers.
  const Report report = Report()
                            .AddFrequency("frequency", *mhz)
                            .AddNumber("volume", level)
                            .AddNumber("signal", signal);
  if (const Outcome played =
          quiet ? session.FailUnlessDeviceAnswers() : session.ReportIfDeviceAnswers(report);
      played != Outcome::Done) {
    return played;
  }
  session.NoteStationPlayed(*mhz);
  if (keep) return KeepPlaying(session);
  if (!duration && !untilInterrupted) return Outcome::Done;
  switch (WaitWhilePlaying(session, duration)) {
    case WaitEnd::Halt:
      // A broken standard output is a failure, which the run handles.
      if (session.OutputFailure()) return Outcome::Halted;
      session.StopAndRestore();
      {
        const Session::ReportingAs stop(session, kStopCommand.name);
        session.ReportResult({});
      }
      return Outcome::EndedByUser;
    case WaitEnd::DeviceGone:
      session.ReportDeviceFailure("the device stopped answering while playing");
      return Outcome::Failed;
    case WaitEnd::Failed:
      return Outcome::Failed;
    case WaitEnd::Elapsed:
    case WaitEnd::Ended:
      break;
  }
  const Session::ReportingAs stop(session, kStopCommand.name);
  return StopPlaying(session);
}

}  // namespace

Outcome StartPlaying(Session& session) {
  return Play(session, std::nullopt, false, false);
}

bool EnsureListening(Session& session) {
  if (session.Played()) return true;
  const Session::ReportingAs play(session, kPlayCommand.name);
  return Play(session, std::nullopt, false, false, true) == Outcome::Done;
}

namespace {

constexpr OptionDef kSeconds{"--seconds", true};
constexpr OptionDef kWait{"--wait"};
constexpr OptionDef kKeep{"--keep"};
constexpr const OptionDef* kOptions[] = {&kSeconds, &kWait, &kKeep};

Action ParsePlay(Arguments& arguments) {
  std::optional<std::chrono::milliseconds> seconds;
  bool untilInterrupted = false;
  bool keep = false;
  while (const OptionDef* option = arguments.PeekOption(kOptions)) {
    if (option == &kSeconds) {
      arguments.Next();
      seconds = SecondsOption(arguments, "play");
    } else if (option == &kWait) {
      arguments.Next();
      untilInterrupted = true;
    } else if (option == &kKeep) {
      arguments.Next();
      keep = true;
    }
  }
  if (seconds && untilInterrupted) throw UsageError{"play takes --seconds N or --wait, not both"};
  if (keep && (seconds || untilInterrupted)) {
    throw UsageError{"play --keep leaves the card playing; it takes neither --seconds nor --wait"};
  }
  if (keep && arguments.More()) {
    throw UsageError{"play --keep leaves the card playing when the run ends: it comes last"};
  }
  return [=](Session& session) { return Play(session, seconds, untilInterrupted, keep); };
}

}  // namespace

extern const CommandDef kPlayCommand = {
    "play",
    [] {
      return "  play " + OptionsSynopsis(kOptions) + R"(
                     start the graph (the Play button), then print the frequency
                     as the card's tuner reports it, the volume level read back
                     and the signal strength; with --seconds keep it running N
                     seconds (4.5: decimals too), with --wait until Ctrl-C, then
                     stop it, the desktop's media controls (MPRIS) driving it
                     meanwhile where a session bus exists. When the run ends the
                     graph is released and the receiver muted; --keep leaves a
                     card whose sound leaves it by cable tuned and sounding (a
                     later tvfm-ctl stop mutes it)
)";
    },
    true,
    ParsePlay,
    {},
    kOptions,
};

}  // namespace ctl
