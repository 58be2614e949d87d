/*
 * Checks the three driver requests the component sends through IKsPropertySet: tuner mode,
 * frequency and signal status. A test selects a card, clears the log, triggers one request
 * directly or through the probe, and compares the logged arguments or the raw bytes with a buffer
 * built by hand. The requests differ in what a failure costs: a failed mode request releases the
 * graph and leaves a message, while failed frequency and status requests pass silently.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/object.h"
#include "platform/devices/ks_tuner.h"
#include "tuner_fixture.h"

using namespace platform;
using State = TDSTVTuner::State;

namespace {

class PropertyRequestsTest : public TunerTest {
 protected:
  // Gives the latest matching call, or null if there is none, which is why the tests assert on it
  // first. The pointer leads into the log's records, so use it before the log is cleared or grows.
  const CallRecord* Last(const std::string& iface, const std::string& method) {
    const CallRecord* found = nullptr;
    for (const auto& record : Log().Records()) {
      if (record.Is(iface, method)) found = &record;
    }
    return found;
  }
};

// Copies the raw bytes of an object, padding included, so both sides of a comparison need defined
// padding.
std::vector<std::uint8_t> Bytes(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return {b, b + n};
}

TEST_F(PropertyRequestsTest, TheModeRequestCarriesFmRadioInAZeroFilledBuffer) {
  Start({Tuner(u"Card")});
  SelectAndClearLog(0);
  ASSERT_TRUE(TDSTVTunerProbe::SetFMMode(tuner()));

  KSPROPERTY_TUNER_MODE_S expected;
  // The property header takes 24 bytes and the mode 4; alignment pads the 28 to 32. Clearing the
  // whole object defines those last 4 bytes, which the comparison also covers.
  std::memset(&expected, 0, sizeof expected);
  expected.Property.Set = PROPSETID_TUNER;
  expected.Property.Id = 2;
  expected.Property.Flags = 2;
  expected.Mode = 2;
  const CallRecord* set = Last("IKsPropertySet", "Set");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->args, "PROPSETID_TUNER, 2, 8, 32");
  EXPECT_EQ(set->data, Bytes(&expected, sizeof expected));
  EXPECT_EQ(card(0).tunerMode, KSPROPERTY_TUNER_MODE_FM_RADIO);
}

TEST_F(PropertyRequestsTest, TheFrequencyRequestCarriesHertzAndExactTuningOnly) {
  Start({Tuner(u"Card")});
  SelectAndClearLog(0);
  TDSTVTunerProbe::ApplyFrequency(tuner());

  // The first 24 bytes, the property header, stay zero here, unlike in the mode request. The
  // frequency follows at 24 and the tuning flags at 32; the 4 bytes between them are expected to
  // be zero.
  std::vector<std::uint8_t> expected(56, 0);
  const std::uint32_t hz = 103'400'000, exact = 1;
  std::memcpy(expected.data() + 24, &hz, 4);
  std::memcpy(expected.data() + 32, &exact, 4);
  const CallRecord* set = Last("IKsPropertySet", "Set");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->args, "PROPSETID_TUNER, 4, 32, 56");
  EXPECT_EQ(set->data, expected);
  EXPECT_EQ(card(0).frequencyHz, 103'400'000u);
}

// The strength passes through unchanged over the whole signed 32-bit range: nothing is clamped,
// and negative values stay negative.
TEST_F(PropertyRequestsTest, TheStatusRequestIsSentZeroedAndItsStrengthReadSigned) {
  struct Case {
    std::int32_t configured;
    std::int32_t given;
  };
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{-7, -7}, Case{INT32_MIN, INT32_MIN},
                       Case{INT32_MAX, INT32_MAX}}) {
    SCOPED_TRACE(c.configured);
    Start({Tuner(u"Card", {{103'400'000, c.configured}})});
    Select(0);
    // Play tunes the card to 103.4 MHz, the frequency of the configured station. The log is
    // cleared afterwards so that only the status request is left in it.
    ASSERT_TRUE(tuner().Play());
    Log().Clear();
    EXPECT_EQ(tuner().GetSignalStrength(), c.given);
    EXPECT_EQ(TopLevelCalls(),
              (std::vector<std::string>{"IAMTVTuner.QueryInterface(IID_IKsPropertySet)",
                                        "IKsPropertySet.Get(PROPSETID_TUNER, 6, 36, 40)"}));
  }
}

// No device is selected, so the station's strength of 3 cannot be reached and 0 stands for no
// reading.
TEST_F(PropertyRequestsTest, WithoutAGraphNothingIsSentAndTheStrengthIsZero) {
  Start({Tuner(u"Card", {{103'400'000, 3}})});
  TDSTVTunerProbe::ApplyFrequency(tuner());
  EXPECT_EQ(tuner().GetSignalStrength(), 0);
  EXPECT_TRUE(Log().Records().empty());
}

TEST_F(PropertyRequestsTest, FailuresOfTheFrequencyAndStatusRequestsChangeNothing) {
  struct Case {
    const char* title;
    const char* iface;
    const char* method;
    const char* args;
  };
  const Case cases[] = {
      {"no property set", "IAMTVTuner", "QueryInterface", "IID_IKsPropertySet"},
      {"the driver rejects the request", "IKsPropertySet", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Start({Tuner(u"Card", {{103'400'000, 3}})});
    Select(0);
    ASSERT_TRUE(tuner().Play());
    const std::string message = tuner().ErrorMessage();
    for (const char* method : {"Set", "Get"}) {
      // An empty method in the table stands for the loop's own, so the second case fails both Set
      // and Get. The first case plans the same query failure twice.
      Log().FailCall(c.iface, *c.method ? c.method : method, E_FAIL, 0, c.args);
    }
    TDSTVTunerProbe::ApplyFrequency(tuner());
    EXPECT_EQ(tuner().GetSignalStrength(), 0);
    EXPECT_EQ(tuner().CurrentState(), State::DeviceWithGraph);
    EXPECT_EQ(tuner().ErrorMessage(), message);
    EXPECT_EQ(tuner().Frequency(), 103.4L);
    Log().ClearFaults();
  }
}

// The selection and the stored frequency outlive the released graph. The object count is taken
// before the selection, so returning to it means that both the graph and any queried property set
// are gone.
TEST_F(PropertyRequestsTest, AFailedSwitchToFmReleasesTheGraphAndLeavesItsMessage) {
  struct Case {
    const char* iface;
    const char* method;
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"IAMTVTuner", "QueryInterface", "IID_IKsPropertySet",
       "Can not get interface IID_IKSPropertySet."},
      {"IKsPropertySet", "Set", "PROPSETID_TUNER, 2, 8, 32", "Can not set FM mode."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Start({Tuner(u"Card")});
    const long listOnly = LiveObjects();
    Select(0);
    Log().FailCall(c.iface, c.method, E_FAIL, 0, c.args);
    EXPECT_FALSE(TDSTVTunerProbe::SetFMMode(tuner()));
    EXPECT_EQ(tuner().CurrentState(), State::DeviceWithoutGraph);
    EXPECT_EQ(tuner().ErrorMessage(), c.message);
    EXPECT_EQ(tuner().Moniker(), devices_->Moniker(0));
    EXPECT_EQ(tuner().Frequency(), 103.4L);
    EXPECT_EQ(LiveObjects(), listOnly);  // the property set went with the graph
    Log().ClearFaults();
  }
}

// Three requests make three queries, so no property set is held between them. The unchanged object
// count shows that each one was released.
TEST_F(PropertyRequestsTest, EachRequestQueriesThePropertySetAnewAndReleasesIt) {
  Start({Tuner(u"Card")});
  SelectAndClearLog(0);
  const long withGraph = LiveObjects();
  TDSTVTunerProbe::SetFMMode(tuner());
  TDSTVTunerProbe::ApplyFrequency(tuner());
  tuner().GetSignalStrength();
  EXPECT_EQ(CountCalls("IAMTVTuner", "QueryInterface"), 3);
  EXPECT_EQ(LiveObjects(), withGraph);
}

}  // namespace
