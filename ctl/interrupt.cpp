#include "ctl/interrupt.h"

#include <csignal>
#include <initializer_list>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ctl {

namespace {

volatile std::sig_atomic_t interrupted = 0;

#ifdef _WIN32
volatile LONG signalled = 0;

// Ctrl-C and Ctrl-Break; a second one goes on to the system's handler, which ends the process.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (InterlockedExchange(&signalled, 1)) return FALSE;
  interrupted = 1;
  return TRUE;
}
#else
extern "C" void OnInterrupt(int) {
  interrupted = 1;
}
#endif

}  // namespace

#ifdef _WIN32
void InstallSignalHandlers() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}
#else
void InstallSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // SA_RESTART: a write or a driver call that the signal interrupts goes on.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}
#endif

bool InterruptRequested() {
  return interrupted != 0;
}

void ClearInterrupt() {
  interrupted = 0;
}

}  // namespace ctl
