// A command succeeds only when the device did what it says: the failures that the component
// does not test (a frequency request, a status read, a volume) fail the command, and say where.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "ctl_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class DeviceFailureTest : public CtlTest {
 protected:
  // What a run leaves on the first card, besides its output.
  struct CardState {
    std::int32_t volume;
    std::uint32_t frequencyHz;
    friend bool operator==(const CardState&, const CardState&) = default;
  };
  static CardState CardLeft() {
    const auto& card = *sim::Cards().at(0);
    return {card.volume, card.frequencyHz};
  }
};

// Whichever call fails, the run either fails with one line that says why, or gives what the
// run without a fault gives: the same output, and the card at the same volume and frequency.
TEST_F(DeviceFailureTest, EveryFailedCallFailsTheRunOrChangesNothing) {
  for (const Strings& args : {Strings{"play", "scan"}, Strings{"play", "seek", "up"},
                              Strings{"play", "volume", "5"}, Strings{"play", "tune", "90"}}) {
    SCOPED_TRACE(args.at(1));
    ExpectEachFailedCallFailsWithOneLineOrChangesNothing<CardState>(args, CardLeft);
  }
}

// The failures that used to pass for success, each with the line that now ends the run.
TEST_F(DeviceFailureTest, AFailureTheComponentIgnoresFailsTheCommand) {
  const std::string kFrequencyRequest = "PROPSETID_TUNER, 4, 32, 56";
  const struct {
    const char* title;
    std::string interface, method;
    int occurrence;  // of the calls that match, from 1
    std::string args;
    Strings run;
    std::string out, err;
  } cases[] = {
      {"a volume the device did not take",
       "IBasicAudio",
       "put_Volume",
       2,  // the first is play's
       "",
       {"play", "volume", "5"},
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       "volume: Sim TV Card: the volume stayed at level 9 instead of 5"},
      {"the station at 104.0 MHz skipped",
       "IKsPropertySet",
       "Set",
       7,  // play's request, then 103.5 to 104.0
       kFrequencyRequest,
       {"play", "seek", "up"},
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       "seek: Sim TV Card: the device failed at 104.00 MHz (IKsPropertySet.Set: E_FAIL)"},
      {"a station listed where the tuner was not tuned",
       "IKsPropertySet",
       "Set",
       // play's request, the scan's start just above 70, then 70.1 to 87.5, 87.6 to 94.2,
       // 94.3 to 99.1, and 99.2, which would read 99.1's signal
       1 + 1 + 175 + 67 + 49 + 1,
       kFrequencyRequest,
       {"play", "scan"},
       // the stations found before it, each printed as it was found, and not 99.20
       "frequency: 103.40\nvolume: 9\nsignal: 2\n87.50\t2\n94.20\t1\n99.10\t2\n",
       "scan: Sim TV Card: the device failed at 99.20 MHz (IKsPropertySet.Set: E_FAIL)"},
      {"a status that could not be read",
       "IKsPropertySet",
       "Get",
       2,  // the first is play's
       "",
       {"play", "signal"},
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       "signal: Sim TV Card: the device failed (IKsPropertySet.Get: E_FAIL)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Log().ClearFaults();
    Log().FailCall(c.interface, c.method, platform::E_FAIL, c.occurrence, c.args);
    const Result result = Ctl(c.run, DefaultCards());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "tvfm-ctl: " + c.err + "\n");
  }
  Log().ClearFaults();
}

// The scan mutes the card for its whole length: a volume that does not come back afterwards
// would leave it silent.
TEST_F(DeviceFailureTest, AScanWhoseVolumeDoesNotComeBackFails) {
  ASSERT_EQ(Ctl({"play", "scan"}, DefaultCards()).status, 0);
  const int restore = static_cast<int>(ArgsOf("IBasicAudio", "put_Volume").size());
  Log().FailCall("IBasicAudio", "put_Volume", platform::E_FAIL, restore);
  const Result result = Ctl({"play", "scan"}, DefaultCards());
  Log().ClearFaults();
  EXPECT_EQ(result.status, 1);
  // The stations were found, each printed as it came; the volume that did not come back fails
  // the scan.
  EXPECT_EQ(result.out,
            "frequency: 103.40\nvolume: 9\nsignal: 2\n87.50\t2\n94.20\t1\n99.10\t2\n103.40\t2\n"
            "104.00\t3\n106.70\t1\n");
  EXPECT_EQ(result.err, "tvfm-ctl: scan: Sim TV Card: the volume stayed at level 0 instead of 9\n");
  EXPECT_EQ(sim::Cards().at(0)->volume, -10000);
}

// A card taken away while play waits ends the wait at once, and the run with status 1.
TEST_F(DeviceFailureTest, PlayWaitEndsWhenTheCardGoes) {
  std::promise<std::shared_ptr<sim::Card>> installed;
  std::thread unplug([card = installed.get_future()]() mutable {
    const std::shared_ptr<sim::Card> taken = card.get();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    taken->present = false;
  });
  ctl::StringOutput out, err;
  const int status = ctl::Main({"play", "--wait"}, out, err, [&] {
    Install(DefaultCards());
    installed.set_value(sim::Cards().at(0));
    return std::string();
  });
  unplug.join();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "frequency: 103.40\nvolume: 9\nsignal: 2\n");
  EXPECT_EQ(err.str(),
            "tvfm-ctl: play: Sim TV Card: the device stopped answering while playing (simulated "
            "card: No such device)\n");
}

}  // namespace
