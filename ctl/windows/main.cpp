// tvfm-ctl.exe: the command line on the system's own DirectShow. Its entry is wmain: the
// arguments come from the wide command line, in UTF-8 as the device names are (the narrow
// argv is in the ANSI code page, which holds few of the names a device may have).
#include <string>
#include <vector>

#include "ctl/command_line/command_line.h"
#include "ctl/interrupt.h"
#include "ctl/output/output.h"
#include "ctl/output/reporter.h"
#include "ctl/run.h"
#include "platform/windows/wide_text.h"
#include "tuner/com_startup.h"

int wmain(int argc, wchar_t** argv) {
  ctl::InstallSignalHandlers();
  ctl::FdOutput out(1), err(2);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8FromWide(argv[i]));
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
  out.Flush();
  err.Flush();
  return status;
}
