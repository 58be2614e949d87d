#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/output/output.h"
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
    ctl::StringOutput out, err;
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

  // Runs args on the default cards without a fault, then again failing each call that run
  // made, one at a time. Each such run either fails with status 1 and one "tvfm-ctl: " line
  // that says why, or gives what the run without a fault gave: the same output, nothing on
  // standard error, and the same left() (what the run leaves behind besides its output).
  template <typename State>
  void ExpectEachFailedCallFailsWithOneLineOrChangesNothing(const std::vector<std::string>& args,
                                                            const std::function<State()>& left) {
    Log().Clear();
    const Result faultFree = Ctl(args, DefaultCards());
    ASSERT_EQ(faultFree.status, 0) << faultFree.err;
    const State faultFreeLeft = left();
    const std::vector<platform::CallRecord> calls = Log().Records();
    for (std::size_t k = 0; k < calls.size(); ++k) {
      SCOPED_TRACE("failing " + calls[k].Text());
      Log().Clear();
      Log().FailCallNumber(k, platform::E_FAIL);
      const Result result = Ctl(args, DefaultCards());
      Log().ClearFaults();
      if (result.status == 1) {
        EXPECT_TRUE(result.err.starts_with("tvfm-ctl: ")) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        continue;
      }
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out, faultFree.out);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(left(), faultFreeLeft);
    }
  }

  // The default cards of TVFM_SIM=1: "Sim TV Card" with six stations at volume -1000 (level
  // 9), and "Sim Webcam".
  static std::vector<sim::DeviceConfig> DefaultCards();
};
