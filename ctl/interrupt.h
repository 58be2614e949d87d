#pragma once

// Ctrl-C (SIGINT) only sets a flag; the commands look at it between component calls and in
// their wait loops, and do the stopping themselves.
namespace ctl {

void InstallInterruptHandler();
bool InterruptRequested();
void ClearInterrupt();

}  // namespace ctl
