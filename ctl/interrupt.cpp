#include "ctl/interrupt.h"

#include <csignal>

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
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
sigset_t caught;  // the stop signals that were not ignored when the program started

// The first signal sets the flag and gives every caught stop signal back to the system, so
// that a second one of any kind ends the process at once. While the handler runs the others
// wait, so two that come together still end it.
extern "C" void OnInterrupt(int) {
  interrupted = 1;
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (const int signal : kStopSignals) {
    if (sigismember(&caught, signal) == 1) sigaction(signal, &fallback, nullptr);
  }
}
#endif

}  // namespace

#ifdef _WIN32
void InstallSignalHandlers() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}
#else
void InstallSignalHandlers() {
  sigemptyset(&caught);
  for (const int signal : kStopSignals) {
    struct sigaction current = {};
    // One that the starter ignored, as nohup does with SIGHUP, stays ignored.
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      sigaddset(&caught, signal);
    }
  }
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  action.sa_mask = caught;
  // SA_RESTART: a write or a driver call that the signal interrupts goes on.
  action.sa_flags = SA_RESTART;
  for (const int signal : kStopSignals) {
    if (sigismember(&caught, signal) == 1) sigaction(signal, &action, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}
#endif

bool InterruptRequested() {
  return interrupted != 0;
}

void ClearInterrupt() {
  interrupted = 0;
}

}  // namespace ctl
