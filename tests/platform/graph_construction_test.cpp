/*
 * Builds capture graphs over simulated cards and checks what the construction steps return and
 * leave behind. The first test goes through the whole sequence by hand and compares the logged
 * top-level calls with an expected list. Later tests mostly start from the fixture's Build and
 * probe one step: searching for an interface, adding a filter or rendering a pin. The order
 * matters: cards are installed before a graph is built, and a filter must be in the graph before
 * its pin can be rendered. Outcomes are read from return codes, the card's state, the call log and
 * the count of live objects.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "build_graph_calls.h"
#include "graph_fixture.h"
#include "platform/devices/ks_tuner.h"
#include "platform/graph/filter.h"

using namespace platform;

namespace {

class GraphConstructionTest : public GraphTest {};

TEST_F(GraphConstructionTest, BuildsTheGraphTheWayTheTunerComponentDoes) {
  Install({Tuner(u"Card")});
  ComPtr<IMoniker> moniker = MonikerOf(0);
  // Getting the moniker goes through the device enumerator; clearing the log here leaves just the
  // construction sequence to compare with kBuildGraphCalls.
  Log().Clear();

  ComPtr<IGraphBuilder> graph;
  ComPtr<ICaptureGraphBuilder2> builder;
  ComPtr<IBaseFilter> capture;
  ComPtr<IAMStreamConfig> streamConfig;
  ComPtr<IMediaControl> control;
  ComPtr<IBasicAudio> audio;
  ComPtr<IAMTVTuner> tuner;
  ComPtr<IKsPropertySet> properties;
  ComPtr<IPin> audioPin;

  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                             graph.PutVoid()),
            S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ICaptureGraphBuilder2, builder.PutVoid()),
            S_OK);
  ASSERT_EQ(builder->SetFiltergraph(graph.Get()), S_OK);
  ASSERT_EQ(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, capture.PutVoid()), S_OK);
  ASSERT_EQ(builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, capture.Get(),
                                   IID_IAMStreamConfig, streamConfig.PutVoid()),
            S_OK);
  ASSERT_EQ(graph->AddFilter(capture.Get(), u"Capture Filter"), S_OK);
  ASSERT_EQ(graph->QueryInterface(IID_IMediaControl, control.PutVoid()), S_OK);
  ASSERT_EQ(graph->QueryInterface(IID_IBasicAudio, audio.PutVoid()), S_OK);
  ASSERT_EQ(builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, capture.Get(), IID_IAMTVTuner,
                                   tuner.PutVoid()),
            S_OK);
  ASSERT_EQ(tuner->QueryInterface(IID_IKsPropertySet, properties.PutVoid()), S_OK);
  KSPROPERTY_TUNER_MODE_S mode;
  // The whole struct is handed over as the data buffer, so the parts not set below must be zero
  // rather than stack garbage.
  std::memset(&mode, 0, sizeof mode);
  mode.Mode = KSPROPERTY_TUNER_MODE_FM_RADIO;
  auto* modeBytes = reinterpret_cast<std::uint8_t*>(&mode);
  // The sizes add up as 24 + 8 = 32: the instance data starts after the 24-byte property header
  // and covers the mode, while the data buffer is the whole struct.
  ASSERT_EQ(properties->Set(PROPSETID_TUNER, KSPROPERTY_TUNER_MODE, modeBytes + 24, 8, &mode, 32),
            S_OK);
  // Read at this point because put_Mode further down moves the card to TV mode.
  EXPECT_EQ(CardAt(0).tunerMode, KSPROPERTY_TUNER_MODE_FM_RADIO);
  ASSERT_EQ(capture->FindPin(u"3", audioPin.Put()), S_OK);
  ASSERT_EQ(graph->Render(audioPin.Get()), S_OK);
  ASSERT_EQ(tuner->put_Mode(AMTUNER_MODE_TV), S_OK);
  ASSERT_EQ(tuner->put_InputType(0, TunerInputCable), S_OK);
  ASSERT_EQ(tuner->put_CountryCode(7), S_OK);

  EXPECT_EQ(TopLevelCalls(), kBuildGraphCalls);
  EXPECT_EQ(CardAt(0).tunerMode, KSPROPERTY_TUNER_MODE_TV);
  EXPECT_EQ(CardAt(0).tuner.inputIndex, 0);
  EXPECT_EQ(CardAt(0).tuner.inputType, TunerInputCable);
  EXPECT_EQ(CardAt(0).tuner.countryCode, 7);
  // Building and rendering do not start the card; that takes a Run, which this sequence does not
  // make.
  EXPECT_FALSE(CardAt(0).running);

  // Render connected the audio pin to a renderer that the graph added.
  ComPtr<IPin> renderer;
  ASSERT_EQ(audioPin->ConnectedTo(renderer.Put()), S_OK);
  ComPtr<IBaseFilter> rendererFilter;
  ASSERT_EQ(renderer->QueryFilter(rendererFilter.Put()), S_OK);
  // Offering IBasicAudio is what identifies the filter at the other end as the audio renderer.
  EXPECT_TRUE(QueryQuietly<IBasicAudio>(rendererFilter));
  // The test never calls Connect itself, so this one was made inside Render.
  EXPECT_EQ(CountCalls("IPin", "Connect"), 1);
}

TEST_F(GraphConstructionTest, AWebcamHasNoTunerUpstreamButItsPinsAreThere) {
  Install({Camera(u"Webcam")});
  Graph g = Build(0, false);
  // Starts non-null to show that an unsuccessful search sets the result to null.
  void* tuner = reinterpret_cast<void*>(1);
  EXPECT_EQ(g.builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, g.capture.Get(), IID_IAMTVTuner,
                                     &tuner),
            E_NOINTERFACE);
  EXPECT_EQ(tuner, nullptr);
  // Build does not check the result of its tuner search, so a card without a tuner still gives a
  // usable graph with this pointer null.
  EXPECT_FALSE(g.tuner);

  ComPtr<IAMStreamConfig> config;
  EXPECT_EQ(g.builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                     IID_IAMStreamConfig, config.PutVoid()),
            S_OK);
  ComPtr<IPin> audioPin;
  ASSERT_EQ(g.capture->FindPin(u"3", audioPin.Put()), S_OK);
  EXPECT_EQ(g.graph->Render(audioPin.Get()), S_OK);
}

TEST_F(GraphConstructionTest, TheTunerIsFoundOnlyUpstreamOfTheCaptureFilter) {
  Install({Tuner(u"Card")});
  Graph g = Build(0, false);
  ASSERT_TRUE(g.tuner);

  // The capture filter itself is never the answer, though it is an IBaseFilter.
  ComPtr<IBaseFilter> upstream;
  ASSERT_EQ(g.builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, g.capture.Get(), IID_IBaseFilter,
                                     upstream.PutVoid()),
            S_OK);
  EXPECT_NE(upstream.Get(), g.capture.Get());
  // The filter found upstream also answers for IAMTVTuner, so it is the tuner that Build found.
  EXPECT_TRUE(QueryQuietly<IAMTVTuner>(upstream));

  // Nothing feeds the tuner, and the capture filter is not a tuner.
  ComPtr<IAMTVTuner> tuner;
  EXPECT_EQ(g.builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, upstream.Get(), IID_IAMTVTuner,
                                     tuner.PutVoid()),
            E_NOINTERFACE);
  EXPECT_EQ(CountCalls("IAMTVTuner", "QueryInterface"), 0) << "the search queries quietly";
}

TEST_F(GraphConstructionTest, FindInterfaceOnAPinNeedsItsCategoryTypeAndInterface) {
  struct Case {
    const char* title;
    const GUID* category;
    const GUID* type;
    IID iid;
    HRESULT expected;
  };
  // The rows vary category, type and interface around the first one. A null type matches any type,
  // but a null category is refused with E_NOTIMPL instead of matching any category.
  // MEDIATYPE_Video serves as a category in one row simply because no pin has that GUID as its
  // category.
  const Case cases[] = {
      {"capture pin, video", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, IID_IAMStreamConfig, S_OK},
      {"capture pin, any type", &PIN_CATEGORY_CAPTURE, nullptr, IID_IAMStreamConfig, S_OK},
      {"capture pin as a pin", &PIN_CATEGORY_CAPTURE, nullptr, IID_IPin, S_OK},
      {"no capture pin of audio", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Audio, IID_IAMStreamConfig,
       E_NOINTERFACE},
      {"the pin does not offer it", &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, IID_IDeviceVolume,
       E_NOINTERFACE},
      {"no pin of that category", &MEDIATYPE_Video, nullptr, IID_IAMStreamConfig, E_NOINTERFACE},
      {"no category", nullptr, &MEDIATYPE_Video, IID_IAMStreamConfig, E_NOTIMPL},
  };
  Install({Tuner(u"Card")});
  Graph g = Build(0, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Reset for each row to a non-null value, so that a failing row has to clear it.
    void* found = reinterpret_cast<void*>(1);
    EXPECT_EQ(g.builder->FindInterface(c.category, c.type, g.capture.Get(), c.iid, &found),
              c.expected);
    if (c.expected == S_OK) {
      ASSERT_NE(found, nullptr);
      // A successful search hands over a reference in a raw pointer, so the test has to release it
      // itself.
      static_cast<IUnknown*>(found)->Release();
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
  // A missing filter or a missing result pointer gives E_POINTER, which keeps caller mistakes
  // apart from a search that found nothing.
  void* found = nullptr;
  EXPECT_EQ(g.builder->FindInterface(&PIN_CATEGORY_CAPTURE, nullptr, nullptr, IID_IPin, &found),
            E_POINTER);
  EXPECT_EQ(
      g.builder->FindInterface(&PIN_CATEGORY_CAPTURE, nullptr, g.capture.Get(), IID_IPin, nullptr),
      E_POINTER);
}

TEST_F(GraphConstructionTest, SetFiltergraphTakesOneGraphOnce) {
  Install({});
  ComPtr<ICaptureGraphBuilder2> builder;
  ComPtr<IGraphBuilder> first, second;
  CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                   IID_ICaptureGraphBuilder2, builder.PutVoid());
  CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                   first.PutVoid());
  CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                   second.PutVoid());
  // The null attempt does not use up the one chance: the first graph is still accepted after it,
  // and the second graph is then refused.
  EXPECT_EQ(builder->SetFiltergraph(nullptr), E_POINTER);
  EXPECT_EQ(builder->SetFiltergraph(first.Get()), S_OK);
  EXPECT_EQ(builder->SetFiltergraph(second.Get()), E_UNEXPECTED);
}

TEST_F(GraphConstructionTest, AddFilterRefusesNullAndDuplicates) {
  Install({Tuner(u"A"), Tuner(u"B")});
  Graph g = Build(0, false);
  ComPtr<IBaseFilter> other;
  ASSERT_EQ(MonikerOf(1)->BindToObject(nullptr, nullptr, IID_IBaseFilter, other.PutVoid()), S_OK);

  EXPECT_EQ(g.graph->AddFilter(nullptr, u"Nothing"), E_POINTER);
  // Refused although the name is new, because the filter is already in the graph. The next line is
  // the reverse, a new filter under a taken name, and gives the same code.
  EXPECT_EQ(g.graph->AddFilter(g.capture.Get(), u"Again"), VFW_E_DUPLICATE_NAME);
  EXPECT_EQ(g.graph->AddFilter(other.Get(), u"Capture Filter"), VFW_E_DUPLICATE_NAME);
  // A refused filter is not in the graph: rendering its pin says so.
  EXPECT_EQ(g.graph->Render(PinOf(other.Get(), u"3").Get()), VFW_E_NOT_IN_GRAPH);

  // The refusal left no mark on the filter, so it can still join under a free name.
  EXPECT_EQ(g.graph->AddFilter(other.Get(), u"Second Card"), S_OK);
  EXPECT_EQ(g.graph->Render(PinOf(other.Get(), u"3").Get()), S_OK);
}

TEST_F(GraphConstructionTest, AFilterJoinsOneGraphOnly) {
  Install({Tuner(u"A")});
  Graph g = Build(0, false);
  ComPtr<IGraphBuilder> second;
  CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                   second.PutVoid());
  // Checks only that the call fails, not with which code. The render below then shows that the
  // second graph did not take the filter in.
  EXPECT_TRUE(Failed(second->AddFilter(g.capture.Get(), u"Capture Filter")));
  EXPECT_EQ(second->Render(PinOf(g.capture.Get(), u"3").Get()), VFW_E_NOT_IN_GRAPH);
}

// A source of one unconnected output pin of a given major type and no device volume.
class TestSource final : public Filter<IBaseFilter> {
 public:
  explicit TestSource(const GUID& type) {
    AddPin<PlainPin>({u"Out", PINDIR_OUTPUT, type, GUID_NULL});
  }
};

TEST_F(GraphConstructionTest, RenderRefusesWhatItCannotRender) {
  Install({Tuner(u"A")});
  Graph g = Build(0, true);
  auto stranger = MakeObject<TestSource>(MEDIATYPE_Audio);
  // PROPSETID_TUNER is not a media type; it stands for a type that no renderer accepts.
  auto unknownType = MakeObject<TestSource>(PROPSETID_TUNER);
  ASSERT_EQ(g.graph->AddFilter(unknownType.Get(), u"Unknown"), S_OK);
  ComPtr<IBaseFilter> tunerFilter = QueryQuietly<IBaseFilter>(g.tuner);
  // The pins fetched below are still held at the final comparison, so the test relies on pin
  // pointers not raising this count.
  const long filtersBefore = LiveObjects();

  struct Case {
    const char* title;
    IPin* pin;
    HRESULT expected;
  };
  const ComPtr<IPin> audioPin = PinOf(g.capture.Get(), u"3");
  const ComPtr<IPin> tunerInput = PinOf(g.capture.Get(), u"Analog Video In");
  const ComPtr<IPin> strangerPin = PinOf(stranger.Get(), u"Out");
  const ComPtr<IPin> unknownPin = PinOf(unknownType.Get(), u"Out");
  const ComPtr<IPin> tunerOutput = PinOf(tunerFilter.Get(), u"Analog Video");
  // A pin that was not found would reach Render as null and give E_POINTER, hiding what its row is
  // about.
  ASSERT_TRUE(tunerInput && tunerOutput);
  // The rows depend on the setup: Build(0, true) already rendered audioPin, unknownType was added
  // to the graph, stranger was not, and the tuner was only reached through the builder's search.
  const Case cases[] = {
      {"no pin", nullptr, E_POINTER},
      {"a filter outside the graph", strangerPin.Get(), VFW_E_NOT_IN_GRAPH},
      {"the tuner is not in the graph either", tunerOutput.Get(), VFW_E_NOT_IN_GRAPH},
      {"already rendered", audioPin.Get(), VFW_E_ALREADY_CONNECTED},
      {"an input pin", tunerInput.Get(), VFW_E_CANNOT_RENDER},
      {"a type without a renderer", unknownPin.Get(), VFW_E_CANNOT_RENDER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(g.graph->Render(c.pin), c.expected);
  }
  EXPECT_EQ(LiveObjects(), filtersBefore) << "a refused Render added no renderer";
}

TEST_F(GraphConstructionTest, AFailedConnectionLeavesNoRendererBehind) {
  Install({Tuner(u"A")});
  Graph g = Build(0, false);
  const long before = LiveObjects();
  // Connect is called within Render, so the fault strikes when there is already a renderer to
  // connect to, which Render then has to drop again.
  Log().FailCall("IPin", "Connect", E_FAIL);
  const ComPtr<IPin> audioPin = PinOf(g.capture.Get(), u"3");
  EXPECT_EQ(g.graph->Render(audioPin.Get()), E_FAIL);
  EXPECT_EQ(LiveObjects(), before);
  LONG volume = 0;
  // Volume is available only with an audio renderer in the graph, so E_NOTIMPL confirms that none
  // stayed.
  EXPECT_EQ(g.audio->get_Volume(&volume), E_NOTIMPL);

  Log().ClearFaults();
  // The same pin renders once the fault is cleared, so the failed attempt did not leave it half
  // connected.
  EXPECT_EQ(g.graph->Render(audioPin.Get()), S_OK);
  EXPECT_EQ(g.audio->get_Volume(&volume), S_OK);
}

}  // namespace
