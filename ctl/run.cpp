#include "ctl/run.h"

#include <memory>

#include "ctl/command_line.h"
#include "ctl/interrupt.h"
#include "ctl/json_reporter.h"
#include "ctl/reporter.h"
#include "ctl/session.h"
#include "ctl/text_reporter.h"
#include "ctl/trace.h"
#include "ctl/usage.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

namespace ctl {

namespace {

Outcome Run(const Command& command, Session& session) {
  session.ForgetDeviceError();
  if (command.def->needsDevice && !session.EnsureSelected(command.def->name)) {
    return Outcome::Failed;
  }
  return command.action(session);
}

int StatusOf(Outcome outcome) {
  return outcome == Outcome::Failed || outcome == Outcome::Interrupted ? 1 : 0;
}

int Execute(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  std::unique_ptr<ScopedTrace> trace;
  if (invocation.trace) trace = std::make_unique<ScopedTrace>(err);
  std::unique_ptr<Reporter> reporter;
  if (invocation.json) {
    reporter = std::make_unique<JsonReporter>(out, err);
  } else {
    reporter = std::make_unique<TextReporter>(out, err);
  }

  int status = 0;
  {
    OwnedDeviceList devices;  // its entries hold the devices' monikers until the run ends
    EnumerateTuners(devices.list);
    TDSTVTuner tuner;
    Session session(tuner, devices.list, invocation.device, *reporter);
    for (const Command& command : invocation.commands) {
      const Outcome outcome = InterruptRequested() ? session.Interrupt() : Run(command, session);
      status = StatusOf(outcome);
      if (outcome != Outcome::Done) break;
    }
  }
  reporter->Finish(status);
  return status;
}

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         const SystemSetUp& setUp) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    err << ErrorLine({}, parsed.error + " (see tvfm-ctl --help)") << std::endl;
    return 2;
  }
  if (parsed.invocation.help) {
    out << Usage();
    return 0;
  }
  if (parsed.invocation.version) {
    out << "tvfm-ctl " TVFM_VERSION "\n";
    return 0;
  }
  if (const std::string refused = setUp(); !refused.empty()) {
    err << ErrorLine({}, refused) << std::endl;
    return 2;
  }
  return Execute(parsed.invocation, out, err);
}

}  // namespace ctl
