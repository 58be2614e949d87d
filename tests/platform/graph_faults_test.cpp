/*
 * Makes calls on a simulated capture graph fail on demand and checks that they return the injected
 * code without taking effect. A table pairs each call with a check of the state it would have
 * changed, left empty where there is nothing to look at. For each row the loop installs a fresh
 * card, builds a graph, arms the fault, makes the call, runs the check and then inspects the log
 * record. The last test fails calls that the graph makes on its own pins and filters, and follows
 * the error out to the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "graph_fixture.h"
#include "platform/devices/ks_tuner.h"

using namespace platform;

namespace {

// A code that no call gives by itself, so that only the injected fault can explain it.
constexpr HRESULT kFault = E_ACCESSDENIED;

class GraphFaultsTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    // The starting volume of -2000 is what the volume rows expect to find untouched.
    Install({Tuner(u"Card", {{104'000'000, 3}}, -2000)});
  }
};

// Each call that the tuner component makes on the graph, the builder, the capture filter and
// the tuner, failed on demand: it gives the fault's code and leaves everything as it was.
TEST_F(GraphFaultsTest, EveryCallCanBeFailedAndThenDoesNothing) {
  // The call member returns the result of the call under test, and unchanged then gets the same
  // Graph. A call can therefore store an object in the Graph for the check to examine, as the
  // SetFiltergraph and AddFilter rows do.
  struct Case {
    const char* interface;
    const char* method;
    bool renderAudio;  // whether the graph has its audio renderer before the call
    std::function<HRESULT(Graph&)> call;
    std::function<void(Graph&)> unchanged;
  };
  // The window property is unavailable until video has been rendered, so E_NOTIMPL shows that the
  // failed RenderStream built nothing.
  const auto stillNoVideoWindow = [](Graph& g) {
    LONG visible = 0;
    EXPECT_EQ(QueryQuietly<IVideoWindow>(g.graph)->get_Visible(&visible), E_NOTIMPL);
  };
  // Renders video before handing out the window, because its properties cannot be used earlier.
  // This works in the window rows since their fault is on a put method and not on RenderStream.
  const auto withVideoWindow = [](Graph& g) {
    EXPECT_EQ(g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                      nullptr, nullptr),
              S_OK);
    return QueryQuietly<IVideoWindow>(g.graph);
  };
  const auto volumeIs = [](LONG expected) {
    // Captures by value, because the returned check is run long after this call has ended.
    return [expected](Graph&) { EXPECT_EQ(CardAt(0).volume, expected); };
  };

  const Case cases[] = {
      {"ICaptureGraphBuilder2", "SetFiltergraph", true,
       [](Graph& g) {
         ComPtr<ICaptureGraphBuilder2> fresh;
         CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                          IID_ICaptureGraphBuilder2, fresh.PutVoid());
         // Replaces the fixture's builder, which already has a graph, so that the check sees the
         // fresh one: without a graph its RenderStream gives E_UNEXPECTED.
         g.builder = fresh;
         return fresh->SetFiltergraph(g.graph.Get());
       },
       [](Graph& g) {
         EXPECT_EQ(g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                           nullptr, nullptr),
                   E_UNEXPECTED);
       }},
      {"IMoniker", "BindToObject", true,
       [](Graph&) {
         ComPtr<IBaseFilter> filter;
         return MonikerOf(0)->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid());
       },
       [](Graph&) {}},
      {"ICaptureGraphBuilder2", "FindInterface", true,
       [](Graph& g) {
         // Non-null at first, so the check after the call proves that an injected failure also
         // clears the result.
         void* config = reinterpret_cast<void*>(1);
         const HRESULT hr = g.builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video,
                                                     g.capture.Get(), IID_IAMStreamConfig, &config);
         EXPECT_EQ(config, nullptr);
         return hr;
       },
       [](Graph&) {}},
      {"IGraphBuilder", "AddFilter", true,
       [](Graph& g) {
         ComPtr<IBaseFilter> second;
         MonikerOf(0)->BindToObject(nullptr, nullptr, IID_IBaseFilter, second.PutVoid());
         // Hands the second filter to the check, which renders its pin and expects to hear that
         // the filter is not in the graph.
         g.capture = second;
         return g.graph->AddFilter(second.Get(), u"Second");
       },
       [](Graph& g) {
         EXPECT_EQ(g.graph->Render(PinOf(g.capture.Get(), u"3").Get()), VFW_E_NOT_IN_GRAPH);
       }},
      {"IGraphBuilder", "QueryInterface", true,
       [](Graph& g) {
         ComPtr<IMediaControl> control;
         return g.graph->QueryInterface(IID_IMediaControl, control.PutVoid());
       },
       [](Graph&) {}},
      {"IAMTVTuner", "QueryInterface", true,
       [](Graph& g) {
         ComPtr<IKsPropertySet> properties;
         return g.tuner->QueryInterface(IID_IKsPropertySet, properties.PutVoid());
       },
       [](Graph&) {}},
      {"IKsPropertySet", "Set", true,
       [](Graph& g) {
         KSPROPERTY_TUNER_FREQUENCY_S request;
         std::memset(&request, 0, sizeof request);
         request.Frequency = 104'000'000;
         auto* bytes = reinterpret_cast<std::uint8_t*>(&request);
         // The instance data is the 32 bytes after the 24-byte header, and the data is the whole
         // struct: 24 + 32 = 56, the size expected in the record below.
         return QueryQuietly<IKsPropertySet>(g.tuner)->Set(
             PROPSETID_TUNER, KSPROPERTY_TUNER_FREQUENCY, bytes + 24, 32, &request, 56);
       },
       [](Graph&) {
         EXPECT_EQ(CardAt(0).frequencyHz, 0u);
         EXPECT_EQ(Log().Records().back().data.size(), 56u) << "the bytes sent are recorded";
       }},
      {"IKsPropertySet", "Get", true,
       [](Graph& g) {
         KSPROPERTY_TUNER_STATUS_S status;
         std::memset(&status, 0, sizeof status);
         // Starts at 99 so that the 0 expected below can only come from the failing call resetting
         // it.
         DWORD returned = 99;
         const HRESULT hr = QueryQuietly<IKsPropertySet>(g.tuner)->Get(
             PROPSETID_TUNER, KSPROPERTY_TUNER_STATUS, &status, 36, &status, 40, &returned);
         EXPECT_EQ(returned, 0u);
         EXPECT_EQ(status.CurrentFrequency, 0u);
         return hr;
       },
       [](Graph&) { EXPECT_TRUE(Log().Records().back().data.empty()); }},
      {"IBaseFilter", "FindPin", true,
       [](Graph& g) {
         IPin* pin = reinterpret_cast<IPin*>(1);
         const HRESULT hr = g.capture->FindPin(u"3", &pin);
         EXPECT_EQ(pin, nullptr);
         return hr;
       },
       [](Graph&) {}},
      {"IGraphBuilder", "Render", false,
       [](Graph& g) { return g.graph->Render(PinOf(g.capture.Get(), u"3").Get()); },
       [](Graph& g) {
         // This row builds its graph without the audio renderer, so a volume that is still
         // unavailable means Render added none.
         LONG volume = 0;
         EXPECT_EQ(g.audio->get_Volume(&volume), E_NOTIMPL);
       }},
      {"IAMTVTuner", "put_Mode", true,
       [](Graph& g) { return g.tuner->put_Mode(AMTUNER_MODE_FM_RADIO); },
       [](Graph&) { EXPECT_EQ(CardAt(0).tunerMode, KSPROPERTY_TUNER_MODE_TV); }},
      {"IAMTVTuner", "put_InputType", true,
       [](Graph& g) { return g.tuner->put_InputType(0, TunerInputCable); },
       [](Graph&) { EXPECT_EQ(CardAt(0).tuner.inputIndex, -1); }},
      {"IAMTVTuner", "put_CountryCode", true, [](Graph& g) { return g.tuner->put_CountryCode(7); },
       [](Graph&) { EXPECT_EQ(CardAt(0).tuner.countryCode, 0); }},
      {"ICaptureGraphBuilder2", "RenderStream", true,
       [](Graph& g) {
         return g.builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.capture.Get(),
                                        nullptr, nullptr);
       },
       stillNoVideoWindow},
      {"IVideoWindow", "put_Visible", true,
       [&](Graph& g) { return withVideoWindow(g)->put_Visible(OAFALSE); },
       [](Graph& g) {
         // Starts at 0, which differs from OATRUE, so a read that wrote nothing could not pass as
         // a window that is still visible.
         LONG visible = 0;
         QueryQuietly<IVideoWindow>(g.graph)->get_Visible(&visible);
         EXPECT_EQ(visible, OATRUE);
       }},
      {"IVideoWindow", "put_AutoShow", true,
       [&](Graph& g) { return withVideoWindow(g)->put_AutoShow(OAFALSE); },
       [](Graph& g) {
         LONG autoShow = 0;
         QueryQuietly<IVideoWindow>(g.graph)->get_AutoShow(&autoShow);
         EXPECT_EQ(autoShow, OATRUE);
       }},
      {"IMediaControl", "Run", true, [](Graph& g) { return g.control->Run(); },
       [](Graph&) { EXPECT_FALSE(CardAt(0).running); }},
      {"IMediaControl", "Stop", true,
       [](Graph& g) {
         // The card has to be running first; otherwise a refused Stop would look the same as one
         // that worked.
         EXPECT_EQ(g.control->Run(), S_OK);
         return g.control->Stop();
       },
       [](Graph&) { EXPECT_TRUE(CardAt(0).running); }},
      {"IBasicAudio", "get_Volume", true,
       [](Graph& g) {
         // Unlike the interface pointers above, which are cleared on failure, the caller's number
         // is left alone, so the 1 survives.
         LONG volume = 1;
         const HRESULT hr = g.audio->get_Volume(&volume);
         EXPECT_EQ(volume, 1);
         return hr;
       },
       volumeIs(-2000)},
      {"IBasicAudio", "put_Volume", true, [](Graph& g) { return g.audio->put_Volume(-1000); },
       volumeIs(-2000)},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interface) + "." + c.method);
    // Rows change the card, for instance the Stop row leaves it running, so each starts with a new
    // one.
    Install({Tuner(u"Card", {{104'000'000, 3}}, -2000)});
    Graph g = Build(0, c.renderAudio);
    // Armed only after Build, which itself makes several of the calls in the table and needs them
    // to succeed.
    Log().FailCall(c.interface, c.method, kFault);
    EXPECT_EQ(c.call(g), kFault);
    // Runs while the fault is still armed, so a check has to look at the state through some other
    // method than the failed one.
    c.unchanged(g);
    Log().ClearFaults();

    const auto& records = Log().Records();
    // Build left the log empty, so the first match is the row's own call. Its depth of 0 confirms
    // that the fault hit the call made by the test and not one nested in another.
    const auto failed = std::find_if(records.begin(), records.end(), [&](const CallRecord& r) {
      return r.Is(c.interface, c.method);
    });
    ASSERT_NE(failed, records.end());
    EXPECT_EQ(failed->result, kFault);
    EXPECT_EQ(failed->depth, 0);
  }
}

// The graph's own calls on its filters can be failed too, and their failure is the graph's.
TEST_F(GraphFaultsTest, AFilterRefusingToRunOrAPinRefusingToConnectFailsTheGraphsCall) {
  // Audio is left unrendered so that Render still has a connection to make, and so a Connect to
  // fail.
  Graph g = Build(0, false);
  Log().FailCall("IPin", "Connect", kFault);
  EXPECT_EQ(g.graph->Render(PinOf(g.capture.Get(), u"3").Get()), kFault);
  Log().ClearFaults();
  Log().FailCall("IBaseFilter", "Run", kFault);
  EXPECT_EQ(g.control->Run(), kFault);
  EXPECT_FALSE(CardAt(0).running);

  // Depth 1 selects the calls made directly by the graph's methods and leaves out the test's own
  // calls at depth 0.
  std::vector<std::string> nested;
  for (const CallRecord& record : Log().Records()) {
    if (record.depth == 1) nested.push_back(record.Text());
  }
  // The last entry shows that after a filter refuses to run, the graph calls Stop on it before
  // returning the error.
  EXPECT_EQ(nested, (std::vector<std::string>{"IPin.Connect(3) -> E_ACCESSDENIED",
                                              "IBaseFilter.Run() -> E_ACCESSDENIED",
                                              "IBaseFilter.Stop() -> S_OK"}));
}

}  // namespace
