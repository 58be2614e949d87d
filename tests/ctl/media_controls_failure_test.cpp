// A request of the desktop's media controls that the device fails is no success: the client
// gets an error, the run writes the failure's line and ends with status 1. On a session bus of
// the test's own, driven by playerctl from another thread while the run plays.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ctl_fixture.h"

namespace {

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

std::string Slurp(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class MediaControlsFailureTest : public CtlTest {};

TEST_F(MediaControlsFailureTest, ARequestThatTheDeviceFailsEndsThePlayWithItsLine) {
  // A package's build has neither.
  if (std::system("command -v playerctl >/dev/null && command -v dbus-daemon >/dev/null") != 0) {
    GTEST_SKIP() << "no playerctl or no dbus-daemon";
  }
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.Up());
  const struct {
    const char* interface;
    const char* method;
    const char* args;  // of the call to fail
    int occurrence;    // the play's own come first
    const char* request;
    std::string line;
  } cases[] = {
      {"IKsPropertySet", "Set", "PROPSETID_TUNER, 4, 32, 56", 2, "next",
       "tvfm-ctl: seek: Sim TV Card: the device failed at 103.50 MHz (IKsPropertySet.Set: "
       "E_FAIL)\n"},
      {"IBasicAudio", "put_Volume", "", 2, "volume 1.0",
       "tvfm-ctl: volume: Sim TV Card: the volume stayed at level 9 instead of 16\n"},
  };
  const std::string replyFile = testing::TempDir() + "media_controls_reply";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    Log().Clear();
    Log().ClearFaults();
    Log().FailCall(c.interface, c.method, platform::E_FAIL, c.occurrence, c.args);
    int requestStatus = -1;
    std::thread desktop([&] {
      // The seconds of the play bound this wait too.
      const std::string command =
          "for i in $(seq 100); do playerctl -l 2>/dev/null | grep -q tvfm && break; sleep 0.1; "
          "done; playerctl -p tvfm " +
          std::string(c.request) + " 2>" + replyFile;
      requestStatus = std::system(command.c_str());
    });
    const Result result = Ctl({"play", "--seconds", "30"}, DefaultCards());
    desktop.join();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "volume: 9\nsignal: 2\n") << "nothing more reported as done";
    EXPECT_EQ(result.err, c.line);
    EXPECT_NE(requestStatus, 0);
    EXPECT_NE(Slurp(replyFile).find("org.freedesktop.DBus.Error.Failed"), std::string::npos)
        << Slurp(replyFile);
  }
}

}  // namespace
