#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/output.h"
#include "ctl/run.h"
#include "platform/backends/backends.h"
#include "platform/text/diagnostic_line.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  platform::SetProgramName("tvfm-ctl");  // for the lines that the platform writes
  ctl::InstallSignalHandlers();
  ctl::FdStreamBuf outBuffer(1), errBuffer(2);
  std::ostream out(&outBuffer), err(&errBuffer);
  std::vector<std::string> args;
  try {
    args.assign(argv + 1, argv + argc);
  } catch (const std::bad_alloc&) {
    err << ctl::kOutOfMemoryLine << std::flush;  // before the run: nothing to stop yet
    return 1;
  }
  const int status = ctl::Main(args, out, err, [] {
    InitializeTunerModule();
    return platform::InstallBackends();
  });
  out.flush();
  err.flush();
  return status;
}
