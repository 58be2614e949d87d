/*
 * Checks the trace of platform calls at three levels: the writer's ordering, the text of single
 * records, and whole runs of the command. Records made by hand go through a TraceWriter or
 * straight into TraceLine and are compared with literal lines. The runs go through the fixture's
 * Ctl, whose captured standard error is compared with the lines that the fixture's log yields for
 * the same run.
 */
#include "ctl/output/trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "ctl_fixture.h"
#include "platform/devices/ks_tuner.h"

using platform::CallRecord;

namespace {

class TraceTest : public CtlTest {};

// A final line break adds no empty entry, and empty text gives an empty vector, so expected lists
// hold only the lines themselves.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

CallRecord Call(const char* method, int depth) {
  CallRecord record{"IGraphBuilder", method, "", {}, platform::S_OK, depth};
  return record;
}

// The log reports a call when it ends, so nested calls come before their caller.
TEST_F(TraceTest, WritesCallsInTheOrderTheyWereMadeNestedOnesIndented) {
  ctl::StringOutput out;
  ctl::TraceWriter writer(out);
  // The order in which one tree ends: Inner (depth 2) inside Middle (depth 1), then Second, while
  // their caller at depth 0 is still open.
  for (const CallRecord& record : {Call("Inner", 2), Call("Middle", 1), Call("Second", 1)}) {
    writer.Record(record);
  }
  EXPECT_EQ(out.str(), "") << "written before the outermost call ended";
  writer.Record(Call("Outer", 0));
  writer.Record(Call("Next", 0));
  EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                  "IGraphBuilder.Outer() -> S_OK",
                                  "  IGraphBuilder.Middle() -> S_OK",
                                  "    IGraphBuilder.Inner() -> S_OK",
                                  "  IGraphBuilder.Second() -> S_OK",
                                  "IGraphBuilder.Next() -> S_OK",
                              }));
}

TEST_F(TraceTest, DecodesTheTunerRequestsFromTheirBytes) {
  // With a zero header the property number cannot come from the bytes, so the 4 in the expected
  // text has to come from the arguments.
  platform::KSPROPERTY_TUNER_FREQUENCY_S
      frequency{};  // the header left zero, as the tuner sends it
  frequency.Frequency = 104'000'000;
  platform::KSPROPERTY_TUNER_STATUS_S status{};
  status.SignalStrength = -1;
  const auto bytes = [](const auto& request) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&request);
    return std::vector<std::uint8_t>(first, first + sizeof request);
  };
  // The request's bytes are decoded even though the call fails.
  const CallRecord set{"IKsPropertySet", "Set", "PROPSETID_TUNER, 4, 32, 56", bytes(frequency),
                       platform::E_FAIL, 0};
  EXPECT_EQ(ctl::TraceLine(set),
            "IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56) -> E_FAIL [property 4 FREQUENCY, "
            "104000000 Hz]");
  const CallRecord get{"IKsPropertySet", "Get",          "PROPSETID_TUNER, 6, 36, 40",
                       bytes(status),    platform::S_OK, 0};
  EXPECT_EQ(
      ctl::TraceLine(get),
      "IKsPropertySet.Get(PROPSETID_TUNER, 6, 36, 40) -> S_OK [property 6 STATUS, signal -1]");
  // A failed Get has no bytes to decode, so the line names the property and gives no value.
  const CallRecord failed{"IKsPropertySet", "Get", "PROPSETID_TUNER, 6, 36, 40", {},
                          platform::E_FAIL, 0};
  EXPECT_EQ(ctl::TraceLine(failed),
            "IKsPropertySet.Get(PROPSETID_TUNER, 6, 36, 40) -> E_FAIL [property 6 STATUS]");
}

// Every platform call of the run, each once, where the log put it.
TEST_F(TraceTest, TracesEveryCallOfARunOnStandardError) {
  const Result result = Ctl({"--trace", "tune", "104", "play"}, DefaultCards());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "kept for play: 104.00\nfrequency: 104.00\nvolume: 9\nsignal: 3\n");
  std::vector<std::string> expected;
  for (const CallRecord& record : Log().Records()) {
    expected.push_back(std::string(2 * record.depth, ' ') + ctl::TraceLine(record));
  }
  EXPECT_EQ(Lines(result.err), expected);
  EXPECT_EQ(expected.front(),
            "COM.CoCreateInstance(CLSID_SystemDeviceEnum, IID_ICreateDevEnum) -> S_OK");
  // Both sides of the comparison of all lines were made by TraceLine, so these literals tie the
  // decoded requests of a run to fixed text.
  EXPECT_NE(result.err.find("[property 4 FREQUENCY, 104000000 Hz]"), std::string::npos);
  EXPECT_NE(result.err.find("[property 2 MODE, FM radio]"), std::string::npos);
}

TEST_F(TraceTest, NothingIsTracedWithoutTheOption) {
  const Result result = Ctl({"list"}, DefaultCards());
  EXPECT_EQ(result.err, "");
}

}  // namespace
