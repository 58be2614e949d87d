#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/run.h"
#include "sim_fixture.h"

// Runs tvfm-ctl's command logic in this process on simulated cards, as main() would run it.
class CtlTest : public SimTest {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  void SetUp() override {
    SimTest::SetUp();
    ctl::ClearInterrupt();
  }

  // The cards are installed when the program sets the system up, so that a usage error
  // leaves them uninstalled, as it leaves TVFM_SIM unread.
  Result Ctl(std::vector<std::string> args, std::vector<sim::DeviceConfig> cards) {
    std::ostringstream out, err;
    const int status = ctl::Main(args, out, err, [&] {
      Install(cards);
      return std::string();
    });
    return {status, out.str(), err.str()};
  }

  // The arguments of every call of interface.method, in order.
  static std::vector<std::string> ArgsOf(const std::string& iface, const std::string& method) {
    std::vector<std::string> args;
    for (const auto& record : Log().Records()) {
      if (record.Is(iface, method)) args.push_back(record.args);
    }
    return args;
  }

  // The default cards of TVFM_SIM=1: "Sim TV Card" with six stations at volume -1000 (level
  // 9), and "Sim Webcam".
  static std::vector<sim::DeviceConfig> DefaultCards();
};
