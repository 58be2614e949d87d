/*
 * Checks how selecting a device builds its DirectShow graph, on a simulated platform that logs
 * calls and can make a chosen one fail. A test starts the platform with a list of devices, selects
 * by index, then compares the logged calls with the component's state, message and name. One
 * expected call list serves both outcomes: the success test compares with all of it, and the
 * failure table cuts it at the failing call. Live object counts are read before the step under
 * test, as the baseline that shows whether a graph was released.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "build_graph_calls.h"
#include "platform/com/object.h"
#include "tuner_fixture.h"

using namespace platform;
using State = TDSTVTuner::State;

namespace {

class GraphConstructionTest : public TunerTest {};

// What a complete build and the name read that follows it call, in order.
const std::vector<std::string> kSelectionCalls = [] {
  // kBuildGraphCalls has to be constructed before this copy, which runs during static
  // initialisation.
  std::vector<std::string> calls = kBuildGraphCalls;
  calls.insert(calls.end(),
               {"IMoniker.BindToStorage(IID_IPropertyBag)", "IPropertyBag.Read(FriendlyName)"});
  return calls;
}();

TEST_F(GraphConstructionTest, ChoosingATunerBuildsItsGraphInFmModeAndReadsItsName) {
  Start({Tuner(u"Sim TV Card")});
  Select(0);
  EXPECT_EQ(TopLevelCalls(), kSelectionCalls);
  EXPECT_EQ(tuner().CurrentState(), State::DeviceWithGraph);
  EXPECT_EQ(tuner().DeviceName(), "Sim TV Card");
  EXPECT_EQ(tuner().ErrorMessage(), "");
  EXPECT_EQ(card(0).tuner.countryCode, 7);
  EXPECT_EQ(card(0).tuner.inputType, TunerInputCable);
  EXPECT_FALSE(card(0).running);  // building neither runs the graph nor tunes
  EXPECT_EQ(TunedFrequencies(), std::vector<std::uint32_t>{});
}

// Failures up to step 10 leave the device without a graph, steps 11 to 14 keep it, and step 15
// drops it again. Step 10 has two rows because it makes two calls, each with its own message.
TEST_F(GraphConstructionTest, EachFailingStepStopsTheBuildWhereItFailed) {
  struct Case {
    int step;
    std::string call;  // as kSelectionCalls spells it
    State state;
    std::string message;
  };
  const Case cases[] = {
      {1, kSelectionCalls[0], State::DeviceWithoutGraph, "Mistake initialization DirectShow."},
      {2, kSelectionCalls[1], State::DeviceWithoutGraph, "Mistake initialization FM-tuner."},
      {3, kSelectionCalls[2], State::DeviceWithoutGraph, "Mistake filter setting."},
      {4, kSelectionCalls[3], State::DeviceWithoutGraph, "Mistake binding to object."},
      {5, kSelectionCalls[4], State::DeviceWithoutGraph,
       "Can not get IID_IAMStreamConfig interface."},
      {6, kSelectionCalls[5], State::DeviceWithoutGraph, "Can not add CaptureFilter"},
      {7, kSelectionCalls[6], State::DeviceWithoutGraph,
       "Can not get IID_IMediaControl interface."},
      {8, kSelectionCalls[7], State::DeviceWithoutGraph, "Can not get IID_IBasicAudio interface."},
      {9, kSelectionCalls[8], State::DeviceWithoutGraph, "Can not get interface IID_IAMTVTuner"},
      {10, kSelectionCalls[9], State::DeviceWithoutGraph,
       "Can not get interface IID_IKSPropertySet."},
      {10, kSelectionCalls[10], State::DeviceWithoutGraph, "Can not set FM mode."},
      {11, kSelectionCalls[11], State::DeviceWithGraph, "Can not get audio pin."},
      {12, kSelectionCalls[12], State::DeviceWithGraph, "Can not render audio pin."},
      {13, kSelectionCalls[13], State::DeviceWithGraph, "Can not set TV mode."},
      {14, kSelectionCalls[14], State::DeviceWithGraph, "Can not set input type."},
      {15, kSelectionCalls[15], State::DeviceWithoutGraph, "Can not get audion pin."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ": " + c.call);
    Start({Tuner(u"Card")});
    const auto failing = std::find(kSelectionCalls.begin(), kSelectionCalls.end(), c.call);
    // Splits the entry into the parts FailCall takes. In IPropertyBag.Read(FriendlyName) the dot
    // is at 12 and the bracket at 17, so the method is the 17 - 12 - 1 = 4 characters from 13, and
    // the arguments are the 31 - 17 - 2 = 12 characters from 18.
    const std::string iface = c.call.substr(0, c.call.find('.'));
    const std::string method = c.call.substr(iface.size() + 1, c.call.find('(') - iface.size() - 1);
    const std::string args =
        c.call.substr(c.call.find('(') + 1, c.call.size() - c.call.find('(') - 2);
    Log().FailCall(iface, method, E_FAIL, 1, args);

    Select(0);

    // Everything up to the failing call ran in order, then nothing of the build but the name.
    std::vector<std::string> expected(kSelectionCalls.begin(), failing + 1);
    expected.insert(expected.end(), kSelectionCalls.end() - 2, kSelectionCalls.end());
    EXPECT_EQ(TopLevelCalls(), expected);
    EXPECT_EQ(tuner().CurrentState(), c.state);
    EXPECT_EQ(tuner().Moniker(), devices_->Moniker(0));
    EXPECT_EQ(tuner().ErrorMessage(), c.message);
    EXPECT_EQ(tuner().DeviceName(), "Card");
    EXPECT_EQ(tuner().Frequency(), 103.4L);
    EXPECT_EQ(CountCalls("IMediaControl", "Stop"), 0);
  }
}

TEST_F(GraphConstructionTest, BuildGivesTrueOnlyForACompleteGraph) {
  Start({Tuner(u"Card")});
  Select(0);
  // Builds again on the selected device, once complete and once failing at the pin.
  EXPECT_TRUE(TDSTVTunerProbe::BuildGraph(tuner()));
  Log().FailCall("IBaseFilter", "FindPin", E_FAIL);
  EXPECT_FALSE(TDSTVTunerProbe::BuildGraph(tuner()));
}

// The message is that of step 9 in the table above, so the steps before it succeed for a camera
// too.
TEST_F(GraphConstructionTest, AWebcamFailsAtTheTunerAndStillHasItsNameRead) {
  Start({Camera(u"Sim Webcam")});
  Select(0);
  EXPECT_EQ(tuner().CurrentState(), State::DeviceWithoutGraph);
  EXPECT_EQ(tuner().ErrorMessage(), "Can not get interface IID_IAMTVTuner");
  EXPECT_EQ(tuner().DeviceName(), "Sim Webcam");
}

TEST_F(GraphConstructionTest, ChoosingTheSelectedDeviceAgainDoesNothing) {
  Start({Camera(u"Webcam"), Tuner(u"Card")});
  for (int index : {0, 1}) {  // a failed build is not retried either
    SelectAndClearLog(index);
    const State before = tuner().CurrentState();
    Select(index);
    EXPECT_TRUE(Log().Records().empty());
    EXPECT_EQ(tuner().CurrentState(), before);
  }
}

TEST_F(GraphConstructionTest, AnotherDeviceReplacesARunningGraphWithoutStoppingIt) {
  Start({Tuner(u"First"), Tuner(u"Second")});
  Select(0);
  // Counted with one graph built. After the switch there is again one graph, so an equal count
  // means the first was released.
  const long withABuiltGraph = LiveObjects();
  ASSERT_TRUE(tuner().Play());
  ASSERT_TRUE(card(0).running);
  Log().Clear();

  Select(1);
  // The first card stops running because its graph is released, not through a Stop call.
  EXPECT_EQ(CountCalls("IMediaControl", "Stop"), 0);
  EXPECT_EQ(TopLevelCalls(), kSelectionCalls);
  EXPECT_EQ(tuner().CurrentState(), State::DeviceWithGraph);
  EXPECT_EQ(tuner().DeviceName(), "Second");
  EXPECT_EQ(LiveObjects(), withABuiltGraph);  // the first graph, played, is gone
  EXPECT_FALSE(card(0).running);
}

// Index -1 selects no device. Releasing the graph adds nothing to the log, so the release shows
// only in the object count.
TEST_F(GraphConstructionTest, NoSelectionReleasesTheGraphAndKeepsTheName) {
  Start({Tuner(u"Card")});
  const long listOnly = LiveObjects();
  SelectAndClearLog(0);
  Select(-1);
  EXPECT_TRUE(Log().Records().empty());
  EXPECT_EQ(tuner().CurrentState(), State::NoDevice);
  EXPECT_EQ(tuner().DeviceName(), "Card");
  EXPECT_EQ(LiveObjects(), listOnly);
}

// A good build does not clear the message, so success has to be judged by the state and not by an
// empty message.
TEST_F(GraphConstructionTest, AnEarlierFailureMessageSurvivesALaterGoodBuild) {
  Start({Camera(u"Webcam"), Tuner(u"Card")});
  Select(0);
  Select(1);
  EXPECT_EQ(tuner().CurrentState(), State::DeviceWithGraph);
  EXPECT_EQ(tuner().ErrorMessage(), "Can not get interface IID_IAMTVTuner");
}

// A failed read drops the previous name, Card, whereas selecting no device keeps it.
TEST_F(GraphConstructionTest, ANameThatCannotBeReadLeavesTheNameEmpty) {
  sim::DeviceConfig hidden = Tuner(u"Hidden");
  hidden.bagOpens = false;
  Start({Tuner(u"Card"), hidden});
  Select(0);
  Select(1);
  EXPECT_EQ(tuner().DeviceName(), "");
  EXPECT_EQ(CountCalls("IPropertyBag", "Read"), 1);  // only the first device's bag was read
}

TEST_F(GraphConstructionTest, AfterSwitchingAndDestroyingOnlyTheDeviceListHoldsObjects) {
  Start({Tuner(u"First"), Camera(u"Webcam"), Tuner(u"Second")});
  const long listOnly = LiveObjects();
  // The order replaces a graph by a failed build, a failed build by a graph, a graph by another
  // and a graph by nothing. The last selection leaves a graph for the destructor to release.
  for (int index : {0, 1, 2, 0, -1, 2}) Select(index);
  tuner_.reset();
  EXPECT_EQ(LiveObjects(), listOnly);
}

}  // namespace
