/*
 * Starts a dbus-daemon and puts its address into this process's environment, which child processes
 * inherit; the destructor ends the daemon by its process number and removes the variable.
 */
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>

#include <cstdio>
#include <string>

// A private session bus, for the test's process and the programs it starts.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    FILE* daemon = popen(
        "dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 "
        "2>/dev/null",
        "r");
    if (!daemon) return;
    char address[512] = {};
    long pid = 0;
    // The address comes first, then the number; if either is missing, pid_ stays 0 and Up() is
    // false.
    if (std::fgets(address, sizeof address, daemon) && std::fscanf(daemon, "%ld", &pid) == 1) {
      std::string text(address);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      pid_ = static_cast<pid_t>(pid);
      setenv("DBUS_SESSION_BUS_ADDRESS", text.c_str(), 1);
    }
    pclose(daemon);
  }
  ~PrivateSessionBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  bool Up() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};
