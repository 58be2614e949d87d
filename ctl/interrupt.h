#pragma once

// Ctrl-C (SIGINT), SIGTERM and SIGHUP only set a flag; the commands look at it between
// component calls, between the tries of a search and in their wait loops, and do the stopping
// themselves. A second such signal, of any of the three, ends the process at once, should a
// driver call hang. One that was ignored when the program started (nohup) stays ignored.
// SIGPIPE is ignored: a broken standard output is a failed write, which the run handles; so is
// SIGXFSZ: a write past the file-size limit (ulimit -f) fails with EFBIG, as on a full disk.
namespace ctl {

void InstallSignalHandlers();
bool InterruptRequested();
void ClearInterrupt();

}  // namespace ctl
