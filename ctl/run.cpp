#include "ctl/run.h"

#include <cstddef>
#include <memory>
#include <new>
#include <optional>

#include "ctl/command_line/command_line.h"
#include "ctl/command_line/completion_words.h"
#include "ctl/command_line/usage.h"
#include "ctl/interrupt.h"
#include "ctl/output/json_reporter.h"
#include "ctl/output/output.h"
#include "ctl/output/reporter.h"
#include "ctl/output/text_reporter.h"
#include "ctl/output/trace.h"
#include "ctl/session.h"
#include "ctl/stations/last_station.h"
#include "ctl/stations/station_store.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

namespace ctl {

namespace {

Outcome Run(const Command& command, Session& session) {
  if (session.HaltRequested()) return Outcome::Halted;
  session.BeginCommand(command.def->name);
  if (command.def->needsDevice && !session.EnsureSelected()) {
    return Outcome::Failed;
  }
  return command.action(session);
}

// A standard output that can no longer be written: the graph stopped and the volume set back,
// as after an interrupt, and one line.
bool OutputFailed(Session& session) {
  const auto failure = session.OutputFailure();
  if (!failure) return false;
  session.StopAndRestore();
  session.ReportRunFailure("standard output: " + *failure);
  return true;
}

// The outcome of a command once a signal or a broken standard output asked the run to halt:
// the graph stopped and the volume set back, one line, and the end of the run with status 1,
// except where a signal was the end of a play wait. Without either, the command's own.
Outcome OutcomeAfterHaltRequest(Outcome outcome, Session& session) {
  if (OutputFailed(session)) return Outcome::OutputFailed;
  if (!InterruptRequested()) return outcome;
  switch (outcome) {
    case Outcome::Done:
    case Outcome::Halted:
      return session.Interrupt();
    case Outcome::Failed:
      session.StopAndRestore();  // the failure has its line already
      return outcome;
    default:
      return outcome;
  }
}

// The station that the run played last, for tune --last in a later run. The commands did what
// they said whether or not it is kept, so a file that cannot be written is one line on
// standard error, not a failure.
void KeepStationPlayed(const Session& session, Output& err) {
  const std::optional<long double> played = session.StationPlayed();
  if (!played) return;
  try {
    KeepLastStation(*played);
  } catch (const FileFailure& failure) {
    err << ErrorLine({}, failure.message + " (the last station played is not kept)") << '\n';
    err.Flush();
  }
}

int StatusOf(Outcome outcome) {
  if (outcome == Outcome::FileUnreadable) return 2;
  return outcome == Outcome::Done || outcome == Outcome::EndedByUser ? 0 : 1;
}

// Memory ran out in the middle of the run: the graph stopped and the volume set back, as after
// any failure. Under --trace every call makes a record, so the stop is tried once more without
// the observer if it ran out again.
void StopWhenOutOfMemory(Session& session, std::optional<ScopedObserver>& observer) {
  try {
    session.StopAndRestore();
  } catch (const std::bad_alloc&) {
    observer.reset();
    session.StopAndRestore();
  }
}

int Execute(const Invocation& invocation, Output& out, Output& err) {
  // While an observer is set, every platform call makes its argument text and its record:
  // only under --trace.
  std::unique_ptr<TraceWriter> trace;
  std::optional<ScopedObserver> observer;
  if (invocation.trace) {
    trace = std::make_unique<TraceWriter>(err);
    observer.emplace([&](const platform::CallRecord& record) { trace->Record(record); });
  }
  std::unique_ptr<Reporter> reporter;
  if (invocation.json) {
    reporter = std::make_unique<JsonReporter>(out, err);
  } else {
    reporter = std::make_unique<TextReporter>(out, err);
  }

  // What a command refuses before any device is touched (record's file) ends the run here.
  for (const Command& command : invocation.commands) {
    if (!command.check) continue;
    if (const std::string refused = command.check(); !refused.empty()) {
      reporter->Failure(command.def->name, refused);
      reporter->Finish(1);
      return 1;
    }
  }

  // The favourites file that a command reads, read and checked once: a line that cannot be
  // read (status 2) or a file that cannot be (status 1) ends the run here, too.
  for (const Command& command : invocation.commands) {
    if (!command.readsStationsFile) continue;
    try {
      StationStore::OfUser().Read();
    } catch (const StationsFailure& failure) {
      reporter->Failure(command.def->name, failure.message);
      const int status = failure.unreadableLine ? 2 : 1;
      reporter->Finish(status);
      return status;
    }
    break;
  }

  OwnedDeviceList devices;  // its entries hold the devices' monikers until the run ends
  EnumerateTuners(devices.list);
  TDSTVTuner tuner;
  Session session(tuner, devices.list, invocation.device, *reporter, out);
  // A trace's lines and a progress line written over in place would mix.
  if (!invocation.trace && err.IsTerminal()) session.ShowProgressOn(err);
  Outcome outcome = Outcome::Done;
  try {
    for (std::size_t i = 0; i < invocation.commands.size(); ++i) {
      outcome = OutcomeAfterHaltRequest(Run(invocation.commands[i], session), session);
      if (outcome != Outcome::Done) break;
    }
    KeepStationPlayed(session, err);
    reporter->Finish(StatusOf(outcome));
  } catch (const std::bad_alloc&) {
    StopWhenOutOfMemory(session, observer);
    throw;  // the line is Main's
  }
  // The JSON document is written only now.
  if (outcome != Outcome::OutputFailed && OutputFailed(session)) return 1;
  return StatusOf(outcome);
}

// --help and --version: the text, or status 1 and one line when it could not be written.
int Print(const std::string& text, Output& out, Output& err) {
  out << text;
  out.Flush();
  const std::optional<std::string> failure = out.WriteFailure();
  if (!failure) return 0;
  err << ErrorLine({}, "standard output: " + *failure) << '\n';
  err.Flush();
  return 1;
}

int Start(const std::vector<std::string>& args, Output& out, Output& err,
          const SystemSetUp& setUp) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    err << ErrorLine({}, parsed.error + " (see tvfm-ctl --help)") << '\n';
    err.Flush();
    return 2;
  }
  if (const Invocation& invocation = parsed.invocation; invocation.help) {
    return Print(invocation.helpCommand ? Usage(*invocation.helpCommand) : Usage(), out, err);
  }
  if (parsed.invocation.version) return Print("tvfm-ctl " TVFM_VERSION "\n", out, err);
  if (parsed.invocation.complete) return Print(CompletionWords(), out, err);
  if (const std::string refused = setUp(); !refused.empty()) {
    err << ErrorLine({}, refused) << '\n';
    err.Flush();
    return 2;
  }
  return Execute(parsed.invocation, out, err);
}

}  // namespace

int Main(const std::vector<std::string>& args, Output& out, Output& err, const SystemSetUp& setUp) {
  try {
    return Start(args, out, err, setUp);
  } catch (const std::bad_alloc&) {
    // A fixed text, so that the line needs no memory of its own.
    err << kOutOfMemoryLine;
    err.Flush();
    return 1;
  }
}

}  // namespace ctl
