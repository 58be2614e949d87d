/*
 * Checks that COM reference counts keep the right objects alive while a playing graph is taken
 * apart. One test releases the six held objects in every possible order, another keeps the capture
 * filter while the graph goes, and the last keeps a pin and the tuner after their filter has gone.
 * The card's running flag shows whether the graph has ended, the call log that teardown records
 * nothing, and LiveObjects() that nothing leaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "graph_fixture.h"
#include "platform/graph/pin.h"

using namespace platform;

namespace {

class GraphTeardownTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    Install({Tuner(u"Card", {{104'000'000, 3}})});
  }
};

// One reference to each distinct object that a caller may hold once the graph has played: the
// graph (also held as IMediaControl, IBasicAudio and IVideoWindow, which share its count), the
// capture graph builder, the capture filter, the tuner, the video pin's IAMStreamConfig and the
// audio pin.
constexpr std::size_t kHeld = 6;
// The names follow the order in which held is filled below; the failure trace uses the same index
// for both.
constexpr const char* kHeldNames[kHeld] = {"graph", "builder",      "capture",
                                           "tuner", "streamConfig", "audioPin"};

TEST_F(GraphTeardownTest, ARunningGraphReleasedInAnyOrderStopsTheCardQuietlyAndLeavesNothing) {
  const long baseline = LiveObjects();
  std::array<std::size_t, kHeld> order;
  // next_permutation visits all 720 orders of six only when it starts from the sorted one, 0 to 5.
  std::iota(order.begin(), order.end(), 0);
  do {
    std::array<ComPtr<IUnknown>, kHeld> held;
    {
      // This inner scope drops Graph's own references, so that afterwards the objects live only
      // through the six entries of held.
      Graph g = Build();
      ComPtr<IAMStreamConfig> config;
      g.builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                               IID_IAMStreamConfig, config.PutVoid());
      ASSERT_EQ(g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                        nullptr, nullptr),
                S_OK);
      ASSERT_EQ(g.control->Run(), S_OK);
      held = {
          QueryQuietly<IUnknown>(g.control), QueryQuietly<IUnknown>(g.builder),
          QueryQuietly<IUnknown>(g.capture), QueryQuietly<IUnknown>(g.tuner),
          QueryQuietly<IUnknown>(config),    QueryQuietly<IUnknown>(PinOf(g.capture.Get(), u"3"))};
    }
    ASSERT_TRUE(CardAt(0).running);
    Log().Clear();

    std::string sequence;
    for (std::size_t index : order) {
      sequence += std::string(kHeldNames[index]) + " ";
      held[index] = nullptr;
    }
    SCOPED_TRACE(sequence);
    EXPECT_FALSE(CardAt(0).running);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Log().Records().empty()) << Log().Records().front().Text();
    ASSERT_EQ(LiveObjects(), baseline);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(GraphTeardownTest, TheCardStopsWithTheGraphWhileItsFilterIsStillHeld) {
  Graph g = Build();
  ASSERT_EQ(g.control->Run(), S_OK);
  Log().Clear();
  g.graph = nullptr;
  g.control = nullptr;
  g.builder = nullptr;
  EXPECT_TRUE(CardAt(0).running) << "the graph is still held through IBasicAudio";
  // This was the last reference to the graph, so the card stops here although its filter and tuner
  // are still held.
  g.audio = nullptr;
  EXPECT_FALSE(CardAt(0).running);
  EXPECT_TRUE(Log().Records().empty());

  // The filter and its tuner are still whole: the tuner is still upstream of it.
  ComPtr<ICaptureGraphBuilder2> builder;
  CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                   IID_ICaptureGraphBuilder2, builder.PutVoid());
  ComPtr<IAMTVTuner> tuner;
  EXPECT_EQ(builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, g.capture.Get(), IID_IAMTVTuner,
                                   tuner.PutVoid()),
            S_OK);
  EXPECT_EQ(tuner.Get(), g.tuner.Get());
}

TEST_F(GraphTeardownTest, PinsAndTheTunerOutliveTheirFilterSafely) {
  Graph g = Build();
  ComPtr<IPin> audioPin = PinOf(g.capture.Get(), u"3");
  // Every reference except the tuner's is dropped, and the capture filter goes with them. The pin
  // held above must then report that it is unconnected and has no owner.
  g = Graph{nullptr, nullptr, nullptr, nullptr, nullptr, g.tuner};

  ComPtr<IPin> renderer;
  EXPECT_EQ(audioPin->ConnectedTo(renderer.Put()), VFW_E_NOT_CONNECTED);
  ComPtr<IBaseFilter> owner;
  EXPECT_EQ(audioPin->QueryFilter(owner.Put()), E_UNEXPECTED);
  EXPECT_FALSE(owner);
  EXPECT_EQ(g.tuner->put_Mode(AMTUNER_MODE_FM_RADIO), S_OK);
  EXPECT_EQ(CardAt(0).tunerMode, KSPROPERTY_TUNER_MODE_FM_RADIO);
}

}  // namespace
