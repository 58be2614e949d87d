#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "ctl_fixture.h"
#include "private_session_bus.h"

// A tvfm-ctl test on a session bus of its own, with playerctl at hand; skipped where either is
// missing (a package's build has neither).
class SessionBusTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    if (std::system("command -v playerctl >/dev/null && command -v dbus-daemon >/dev/null") != 0) {
      GTEST_SKIP() << "no playerctl or no dbus-daemon";
    }
    bus_.emplace();
    ASSERT_TRUE(bus_->Up());
  }

  // The desktop, on a thread of its own: once tvfm-ctl owns its name on the bus (the run's
  // seconds bound the wait), after `pause` seconds, the shell's playerctl commands; their
  // status in *status where given.
  static std::thread Desktop(std::string commands, double pause = 0, int* status = nullptr) {
    return std::thread([commands = std::move(commands), pause, status] {
      const std::string script =
          "for i in $(seq 100); do playerctl -l 2>/dev/null | grep -q tvfm && break; sleep 0.1; "
          "done; sleep " +
          std::to_string(pause) + "; " + commands;
      const int result = std::system(script.c_str());
      if (status) *status = result;
    });
  }

 private:
  std::optional<PrivateSessionBus> bus_;
};

// A file's whole text, empty when it cannot be read.
inline std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
