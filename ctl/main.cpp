/*
 * Prepares the process, collects the arguments and hands them with both outputs to ctl::Main,
 * whose result becomes the exit status.
 */
#include <new>
#include <string>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/output/output.h"
#include "ctl/run.h"
#include "platform/backends/backends.h"
#include "platform/text/diagnostic_line.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  platform::SetProgramName("tvfm-ctl");  // for the lines that the platform writes
  ctl::InstallSignalHandlers();
  ctl::FdOutput out(1), err(2);
  std::vector<std::string> args;
  try {
    args.assign(argv + 1, argv + argc);
  } catch (const std::bad_alloc&) {
    err << ctl::kOutOfMemoryLine;  // before the run: nothing to stop yet
    return 1;
  }
  // The startup steps go in as a function, so they run only when Main calls it, the tuner module
  // before the backends.
  const int status = ctl::Main(args, out, err, [] {
    InitializeTunerModule();
    return platform::InstallBackends();
  });
  out.Flush();
  err.Flush();
  return status;
}
