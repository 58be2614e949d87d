/*
 * Drives playback of a filter graph built over a simulated card: running and stopping, volume, the
 * video window and RenderStream. Each test starts from the card that SetUp installs, lets Build()
 * wire a graph to it and calls the graph's COM interfaces. It then compares the returned HRESULT
 * with the card's own state, read through CardAt(0), and often with the call log. The log also
 * injects failures, so the order in which the graph calls its filters matters to some tests.
 * Queries made only to reach an interface go through QueryQuietly, because some tests compare the
 * whole list of recorded calls.
 */
#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "platform/graph/filter.h"

using namespace platform;

namespace {

class GraphPlaybackTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    // The -2000 is the volume the card starts with; the volume tests below compare against it to
    // tell whether a call reached the card.
    Install({Tuner(u"Card", {}, -2000)});
  }

  // The state starts as State_Paused, which no test here expects, so a GetState that succeeds
  // without writing its result is noticed.
  static FILTER_STATE StateOf(IMediaControl* control) {
    FILTER_STATE state = State_Paused;
    EXPECT_EQ(control->GetState(0, &state), S_OK);
    return state;
  }
};

TEST_F(GraphPlaybackTest, RunAndStopRunAndStopTheCard) {
  Graph g = Build();
  EXPECT_EQ(StateOf(g.control.Get()), State_Stopped);
  ASSERT_EQ(g.control->Run(), S_OK);
  EXPECT_TRUE(CardAt(0).running);
  EXPECT_EQ(StateOf(g.control.Get()), State_Running);
  ASSERT_EQ(g.control->Run(), S_OK) << "running a running graph";
  ASSERT_EQ(g.control->Stop(), S_OK);
  EXPECT_FALSE(CardAt(0).running);
  EXPECT_EQ(StateOf(g.control.Get()), State_Stopped);
  ASSERT_EQ(g.control->Stop(), S_OK) << "stopping a stopped graph";

  // Each filter of the graph (capture filter and audio renderer) was run on the caller's behalf.
  EXPECT_EQ(TopLevelCalls(),
            (std::vector<std::string>{"IMediaControl.Run()", "IMediaControl.Run()",
                                      "IMediaControl.Stop()", "IMediaControl.Stop()"}));
  // Two filters times two Run calls make four: the graph passes a repeated Run on to its filters
  // instead of returning early, and the same holds for Stop below.
  EXPECT_EQ(CountCalls("IBaseFilter", "Run"), 4);
  EXPECT_EQ(CountCalls("IBaseFilter", "Stop"), 4);
}

TEST_F(GraphPlaybackTest, AFilterThatFailsToRunFailsTheRunAndLeavesTheGraphStopped) {
  Graph g = Build();
  // The 2 makes the second matching call fail. The capture filter is the first to run, so the
  // error arrives after the card's turn, and the failed Run must still leave the card stopped.
  Log().FailCall("IBaseFilter", "Run", VFW_E_NO_AUDIO_HARDWARE, 2);  // the audio renderer
  EXPECT_EQ(g.control->Run(), VFW_E_NO_AUDIO_HARDWARE);
  EXPECT_FALSE(CardAt(0).running);
  EXPECT_EQ(StateOf(g.control.Get()), State_Stopped);
}

TEST_F(GraphPlaybackTest, AFilterThatFailsToStopFailsTheStopButTheOthersStop) {
  Graph g = Build();
  ASSERT_EQ(g.control->Run(), S_OK);
  // Stop reports the renderer's error, yet the card has stopped; since one filter failed, the
  // graph goes on reporting State_Running.
  Log().FailCall("IBaseFilter", "Stop", E_FAIL, 2);  // the audio renderer, after the card
  EXPECT_EQ(g.control->Stop(), E_FAIL);
  EXPECT_FALSE(CardAt(0).running);
  EXPECT_EQ(StateOf(g.control.Get()), State_Running) << "not everything stopped";
}

TEST_F(GraphPlaybackTest, VolumeFailsUntilTheAudioPinIsRenderedThenIsTheCardsVolume) {
  // With false, Build leaves the audio pin unrendered, so there is no audio renderer to answer for
  // the volume until the Render call below.
  Graph g = Build(0, false);
  // 1 lies outside the volume scale, so finding it unchanged after E_NOTIMPL shows that the failed
  // read wrote nothing.
  LONG volume = 1;
  EXPECT_EQ(g.audio->get_Volume(&volume), E_NOTIMPL);
  EXPECT_EQ(volume, 1);
  EXPECT_EQ(g.audio->put_Volume(-1000), E_NOTIMPL);
  EXPECT_EQ(CardAt(0).volume, -2000);

  ASSERT_EQ(g.graph->Render(PinOf(g.capture.Get(), u"3").Get()), S_OK);
  EXPECT_EQ(g.audio->get_Volume(&volume), S_OK);
  EXPECT_EQ(volume, -2000);
  EXPECT_EQ(g.audio->put_Volume(-1000), S_OK);
  EXPECT_EQ(CardAt(0).volume, -1000);
  // Writing to the card directly proves that get_Volume asks the device each time: a remembered
  // value would still be -1000.
  CardAt(0).volume = -750;  // the device changed it itself
  EXPECT_EQ(g.audio->get_Volume(&volume), S_OK);
  EXPECT_EQ(volume, -750);
  EXPECT_EQ(g.audio->get_Volume(nullptr), E_POINTER);

  // Refused calls are logged too: the two that returned E_NOTIMPL and the one with a null pointer
  // each have an entry, which gives seven in all.
  EXPECT_EQ(TopLevelCalls(),
            (std::vector<std::string>{"IBasicAudio.get_Volume()", "IBasicAudio.put_Volume(-1000)",
                                      "IGraphBuilder.Render(3)", "IBasicAudio.get_Volume()",
                                      "IBasicAudio.put_Volume(-1000)", "IBasicAudio.get_Volume()",
                                      "IBasicAudio.get_Volume()"}));
}

TEST_F(GraphPlaybackTest, AVolumeOutsideTheScaleIsRefusedAndChangesNothing) {
  Graph g = Build();
  // -10001 and 1 are the nearest values outside the scale of -10000 to 0, and 10000 is the lower
  // bound with its sign lost. The loop after this one takes both ends of the scale, so the bounds
  // are inclusive.
  for (const LONG volume : {-10001, 1, 10000}) {
    SCOPED_TRACE(volume);
    EXPECT_EQ(g.audio->put_Volume(volume), E_INVALIDARG);
    EXPECT_EQ(CardAt(0).volume, -2000);
  }
  for (const LONG volume : {-10000, 0}) {
    EXPECT_EQ(g.audio->put_Volume(volume), S_OK);
    EXPECT_EQ(CardAt(0).volume, volume);
  }
}

TEST_F(GraphPlaybackTest, ACardVolumeOutsideTheScaleIsReadAsItIs) {
  // The range check belongs to put_Volume only. A value already on the card comes back unclamped,
  // as -20000 and not as -10000.
  CardAt(0).volume = -20000;
  Graph g = Build();
  LONG volume = 0;
  EXPECT_EQ(g.audio->get_Volume(&volume), S_OK);
  EXPECT_EQ(volume, -20000);
}

// An audio source whose pin offers no device volume.
class PlainAudioSource final : public Filter<IBaseFilter> {
 public:
  PlainAudioSource() { AddPin<PlainPin>({u"Out", PINDIR_OUTPUT, MEDIATYPE_Audio, GUID_NULL}); }
};

TEST_F(GraphPlaybackTest, ARendererWithoutADeviceVolumeKeepsItsOwn) {
  // The graph is put together by hand because this test needs the plain source in place of the
  // card's capture filter.
  ComPtr<IGraphBuilder> graph;
  CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                   graph.PutVoid());
  auto source = MakeObject<PlainAudioSource>();
  ASSERT_EQ(graph->AddFilter(source.Get(), u"Source"), S_OK);
  ASSERT_EQ(graph->Render(PinOf(source.Get(), u"Out").Get()), S_OK);
  const auto audio = QueryQuietly<IBasicAudio>(graph);
  LONG volume = 1;
  EXPECT_EQ(audio->get_Volume(&volume), S_OK);
  // The renderer's own volume starts at 0, the top of the scale, and not at the card's -2000.
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(audio->put_Volume(-4500), S_OK);
  // The same range check applies without a device: -10001 is refused and the -4500 set just before
  // survives.
  EXPECT_EQ(audio->put_Volume(-10001), E_INVALIDARG);
  EXPECT_EQ(audio->get_Volume(&volume), S_OK);
  EXPECT_EQ(volume, -4500);
  // The card is still installed but has no part in this graph, so its volume must not have moved.
  EXPECT_EQ(CardAt(0).volume, -2000);
}

TEST_F(GraphPlaybackTest, RenderStreamAddsAVideoRendererWhoseWindowAnswers) {
  Graph g = Build();
  const auto window = QueryQuietly<IVideoWindow>(g.graph);
  ASSERT_TRUE(window) << "the graph always offers a video window";
  // 1 is neither OATRUE (-1) nor OAFALSE (0), so the reads after RenderStream have to write the
  // variable to pass.
  LONG visible = 1;
  EXPECT_EQ(window->get_Visible(&visible), E_NOTIMPL);
  EXPECT_EQ(window->put_Visible(OAFALSE), E_NOTIMPL);
  EXPECT_EQ(window->put_AutoShow(OAFALSE), E_NOTIMPL);

  // The window pointer obtained earlier is kept on purpose: the same interface that answered
  // E_NOTIMPL starts to work once this call has added a video renderer.
  ASSERT_EQ(g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                    nullptr, nullptr),
            S_OK);
  LONG autoShow = 1;
  EXPECT_EQ(window->get_Visible(&visible), S_OK);
  EXPECT_EQ(window->get_AutoShow(&autoShow), S_OK);
  EXPECT_EQ(visible, OATRUE);
  EXPECT_EQ(autoShow, OATRUE);
  EXPECT_EQ(window->put_Visible(OAFALSE), S_OK);
  EXPECT_EQ(window->put_AutoShow(OAFALSE), S_OK);
  // Only -1 and 0 are accepted as booleans. The refused 1 must leave the window hidden, which the
  // next reads confirm.
  EXPECT_EQ(window->put_Visible(1), E_INVALIDARG);
  EXPECT_EQ(window->get_Visible(&visible), S_OK);
  EXPECT_EQ(window->get_AutoShow(&autoShow), S_OK);
  EXPECT_EQ(visible, OAFALSE);
  EXPECT_EQ(autoShow, OAFALSE);

  // The video renderer runs with the rest of the graph: three filters now.
  Log().Clear();
  ASSERT_EQ(g.control->Run(), S_OK);
  EXPECT_EQ(CountCalls("IBaseFilter", "Run"), 3);
}

TEST_F(GraphPlaybackTest, RenderStreamRecordsItsArgumentsAndNothingInside) {
  Graph g = Build();
  g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(), nullptr,
                          nullptr);
  // A plain QueryInterface is used here, not QueryQuietly, because its own record is part of the
  // expected list.
  ComPtr<IVideoWindow> window;
  g.graph->QueryInterface(IID_IVideoWindow, window.PutVoid());
  window->put_Visible(OAFALSE);
  window->put_AutoShow(OAFALSE);
  // The comparison is exact, so it also proves that Build() left nothing in the log and that the
  // calls made inside RenderStream are not recorded.
  EXPECT_EQ(RecordTexts(),
            (std::vector<std::string>{
                "ICaptureGraphBuilder2.RenderStream(PIN_CATEGORY_CAPTURE, MEDIATYPE_Video) -> S_OK",
                "IGraphBuilder.QueryInterface(IID_IVideoWindow) -> S_OK",
                "IVideoWindow.put_Visible(0) -> S_OK",
                "IVideoWindow.put_AutoShow(0) -> S_OK",
            }));
}

TEST_F(GraphPlaybackTest, RenderStreamRefusesWhatItCannotDo) {
  Graph g = Build();
  // This builder is never given a graph, which is why even valid arguments end in E_UNEXPECTED.
  ComPtr<ICaptureGraphBuilder2> detached;
  CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                   IID_ICaptureGraphBuilder2, detached.PutVoid());
  EXPECT_EQ(detached->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                   nullptr, nullptr),
            E_UNEXPECTED);

  struct Case {
    const char* title;
    const GUID* category;
    const GUID* type;
    IUnknown* source;
    IBaseFilter* intermediate;
    HRESULT expected;
  };
  // The rows share one graph and must stay in this order: the fourth connects the video pin, and
  // only because of that does the identical fifth row get VFW_E_ALREADY_CONNECTED. The rows before
  // it fail without connecting that pin.
  const Case cases[] = {
      {"no source", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, nullptr, nullptr, E_POINTER},
      {"an intermediate filter", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
       g.capture.Get(), E_NOTIMPL},
      {"no capture pin of audio", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Audio, g.capture.Get(), nullptr,
       VFW_E_NOT_FOUND},
      {"the video pin", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(), nullptr, S_OK},
      {"the video pin again", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(), nullptr,
       VFW_E_ALREADY_CONNECTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(g.builder->RenderStream(c.category, c.type, c.source, c.intermediate, nullptr),
              c.expected);
  }
}

// As a V4L2 card whose node went away since it was listed.
TEST_F(GraphPlaybackTest, ACardGoneSinceItWasListedNeitherBindsNorRuns) {
  Graph g = Build();
  const ComPtr<IMoniker> listed = MonikerOf(0);
  // The moniker and the graph must exist before the card is removed; both then have to discover
  // for themselves that the device is gone.
  sim::Uninstall();
  ComPtr<IBaseFilter> filter;
  EXPECT_EQ(listed->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid()),
            E_DEVICE_GONE);
  EXPECT_FALSE(filter);
  EXPECT_EQ(g.control->Run(), E_DEVICE_GONE);
}

TEST_F(GraphPlaybackTest, RenderStreamOfAFilterOutsideTheGraphFails) {
  // This replaces the single card from SetUp. The graph is built on card 0, while the filter bound
  // below comes from card 1 and is never added to the graph.
  Install({Tuner(u"A"), Tuner(u"B")});
  Graph g = Build(0);
  ComPtr<IBaseFilter> other;
  MonikerOf(1)->BindToObject(nullptr, nullptr, IID_IBaseFilter, other.PutVoid());
  EXPECT_EQ(g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, other.Get(), nullptr,
                                    nullptr),
            VFW_E_NOT_IN_GRAPH);
}

}  // namespace
