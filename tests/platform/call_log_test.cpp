/*
 * Checks the shared call log through two nested traced functions, Outer calling Inner, whose
 * records carry order, depth, arguments and result. Because the tests work on one log instance,
 * the fixture starts each with recording on and no records or faults, and afterwards removes
 * faults and the observer. A test arms a fault or an observer, makes calls, and compares what they
 * return with what was kept or reported.
 */
#include "platform/calls/call_log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

HRESULT Inner() {
  return Traced("IInner", "Work", "x", [] { return S_OK; });
}
HRESULT Outer() {
  return Traced("IOuter", "Work", "", [] { return Inner(); });
}

class CallLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetRecording(true);
    log.Clear();
    log.ClearFaults();
  }
  void TearDown() override {
    log.ClearFaults();
    log.SetObserver(nullptr);
  }
  CallLog& log = CallLog::Instance();
};

TEST_F(CallLogTest, RecordsNestedCallsInOrderWithTheirDepthAndResult) {
  Outer();
  ASSERT_EQ(log.Records().size(), 2u);
  EXPECT_EQ(log.Records()[0].Text(), "IOuter.Work() -> S_OK");
  EXPECT_EQ(log.Records()[0].depth, 0);
  EXPECT_EQ(log.Records()[1].Text(), "IInner.Work(x) -> S_OK");
  EXPECT_EQ(log.Records()[1].depth, 1);
}

TEST_F(CallLogTest, FailsTheCallsAskedFor) {
  // The 2 picks the second matching call: the first Outer passes, the second fails, the third
  // passes again.
  log.FailCall("IInner", "Work", E_FAIL, 2);
  EXPECT_EQ(Outer(), S_OK);
  EXPECT_EQ(Outer(), E_FAIL);  // the second matching call
  EXPECT_EQ(Outer(), S_OK);
  log.ClearFaults();
  log.FailCall("IInner", "Work", E_ACCESSDENIED, 0, "y");  // other arguments: never matches
  EXPECT_EQ(Outer(), S_OK);
  log.ClearFaults();
  log.Clear();
  // Numbers count from 0, and a fault may also put in a success code such as S_FALSE. Inner never
  // runs, so one record remains.
  log.FailCallNumber(0, S_FALSE);  // the outer call fails before its body runs
  EXPECT_EQ(Outer(), S_FALSE);
  EXPECT_EQ(log.Records().size(), 1u);
}

TEST_F(CallLogTest, WithoutRecordingTheObserverStillSeesEveryCallAndNothingIsKept) {
  std::vector<std::string> seen;
  log.SetObserver([&](const CallRecord& record) { seen.push_back(record.Text()); });
  log.SetRecording(false);
  Outer();
  Outer();
  log.SetRecording(true);
  EXPECT_TRUE(log.Records().empty());
  // Two calls of Outer with one nested Inner each make four reports.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "IInner.Work(x) -> S_OK");  // a call is reported when it ends
}

// The argument text is made only for a log that listens: a recording, an observer or a fault.
TEST_F(CallLogTest, MakesTheArgumentTextOnlyWhileSomethingListens) {
  int made = 0;
  auto call = [&] {
    return Traced(
        "IInner", "Work", [&] { return std::to_string(++made); }, [] { return S_OK; });
  };
  log.SetRecording(false);
  EXPECT_EQ(call(), S_OK);
  EXPECT_EQ(made, 0);

  // The fault matches on argument text, so the text is made for each call while it is armed: the
  // counter gives "1", which does not match, then "2", which does.
  log.FailCall("IInner", "Work", E_FAIL, 0, "2");
  EXPECT_EQ(call(), S_OK);    // "1"
  EXPECT_EQ(call(), E_FAIL);  // "2"
  log.ClearFaults();
  // With the fault gone no text is made, so the counter stays at 2 and the observed call below
  // shows 3.
  EXPECT_EQ(call(), S_OK);
  EXPECT_EQ(made, 2);

  std::vector<std::string> seen;
  log.SetObserver([&](const CallRecord& record) { seen.push_back(record.Text()); });
  call();
  EXPECT_EQ(seen, std::vector<std::string>{"IInner.Work(3) -> S_OK"});
  EXPECT_TRUE(log.Records().empty());
}

TEST_F(CallLogTest, QuietCallsAreNeitherRecordedNorFailed) {
  log.FailCall("IOuter", "Work", E_FAIL);
  {
    CallLog::Quiet quiet;
    EXPECT_EQ(Outer(), S_OK);
  }
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
