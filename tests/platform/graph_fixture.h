#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/com.h"
#include "platform/graph/dshow.h"
#include "sim_fixture.h"

// Tests on a capture graph of a simulated card, built by hand the way the tuner component
// builds it.
class GraphTest : public SimTest {
 protected:
  // The moniker of the index-th installed card, through the system device enumerator.
  static platform::ComPtr<platform::IMoniker> MonikerOf(std::size_t index) {
    using namespace platform;
    ComPtr<ICreateDevEnum> devices;
    CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER,
                     TVFM_IID_PPV_ARGS(devices));
    ComPtr<IEnumMoniker> monikers;
    if (!devices) return {};
    devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, monikers.Put(), 0);
    ComPtr<IMoniker> moniker;
    for (std::size_t i = 0; monikers && i <= index; ++i) {
      if (monikers->Next(1, moniker.Put(), nullptr) != S_OK) return {};
    }
    return moniker;
  }

  static sim::Card& CardAt(std::size_t index) { return *sim::Cards().at(index); }

  // The parts of a graph that the tuner component holds.
  struct Graph {
    platform::ComPtr<platform::IGraphBuilder> graph;
    platform::ComPtr<platform::ICaptureGraphBuilder2> builder;
    platform::ComPtr<platform::IBaseFilter> capture;
    platform::ComPtr<platform::IMediaControl> control;
    platform::ComPtr<platform::IBasicAudio> audio;
    platform::ComPtr<platform::IAMTVTuner> tuner;  // null for a card without a tuner
  };

  // Both classes, the capture filter of the card added as "Capture Filter", the run control,
  // the volume and the tuner; the audio pin rendered when renderAudio. Leaves the log empty.
  static Graph Build(std::size_t card = 0, bool renderAudio = true) {
    using namespace platform;
    Graph g;
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, TVFM_IID_PPV_ARGS(g.graph));
    CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                     TVFM_IID_PPV_ARGS(g.builder));
    EXPECT_EQ(g.builder->SetFiltergraph(g.graph.Get()), S_OK);
    EXPECT_EQ(MonikerOf(card)->BindToObject(nullptr, nullptr, TVFM_IID_PPV_ARGS(g.capture)), S_OK);
    EXPECT_EQ(g.graph->AddFilter(g.capture.Get(), u"Capture Filter"), S_OK);
    g.graph->QueryInterface(TVFM_IID_PPV_ARGS(g.control));
    g.graph->QueryInterface(TVFM_IID_PPV_ARGS(g.audio));
    g.builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, g.capture.Get(),
                             TVFM_IID_PPV_ARGS(g.tuner));
    if (renderAudio) {
      ComPtr<IPin> audioPin;
      EXPECT_EQ(g.capture->FindPin(u"3", audioPin.Put()), S_OK);
      EXPECT_EQ(g.graph->Render(audioPin.Get()), S_OK);
    }
    Log().Clear();
    return g;
  }

  static platform::ComPtr<platform::IPin> PinOf(platform::IBaseFilter* filter, const char16_t* id) {
    platform::ComPtr<platform::IPin> pin;
    platform::CallLog::Quiet quiet;
    filter->FindPin(id, pin.Put());
    return pin;
  }

  // "Interface.Method(args) -> RESULT" of every record, nested calls included.
  static std::vector<std::string> RecordTexts() {
    std::vector<std::string> texts;
    for (const auto& record : Log().Records()) texts.push_back(record.Text());
    return texts;
  }
};
