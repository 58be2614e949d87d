// tvfm-ctl.exe: the command line on the system's own DirectShow.
#include <ostream>
#include <string>
#include <vector>

#include "ctl/command_line.h"
#include "ctl/interrupt.h"
#include "ctl/output.h"
#include "ctl/reporter.h"
#include "ctl/run.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  ctl::InstallSignalHandlers();
  ctl::FdStreamBuf outBuffer(1), errBuffer(2);
  std::ostream out(&outBuffer), err(&errBuffer);
  const std::vector<std::string> args(argv + 1, argv + argc);
  int status;
  // The calls go to the system's objects, which tvfm does not see into.
  const ctl::ParsedCommandLine parsed = ctl::ParseCommandLine(args);
  if (parsed.error.empty() && parsed.invocation.trace) {
    err << ctl::ErrorLine({}, "--trace is not available on Windows") << '\n';
    status = 2;
  } else {
    status = ctl::Main(args, out, err, [] {
      InitializeTunerModule();
      return std::string();  // the devices are the system's: nothing to install
    });
  }
  out.flush();
  err.flush();
  return status;
}
