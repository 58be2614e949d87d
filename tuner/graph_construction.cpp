#include "platform/com/com.h"
#include "platform/com/variant.h"
#include "tuner/tdstvtuner.h"
#include "tuner/text.h"

using namespace platform;

void TDSTVTuner::SetDevice(IMoniker* moniker) {
  if (moniker == FMoniker.Get()) return;
  const ComPtr<IMoniker> held(moniker);  // the argument lives through the call
  if (FMoniker) ReleaseGraph();
  FMoniker = held;
  if (FMoniker) {
    BuildGraph();
    ReadDeviceName();
  }
}

bool TDSTVTuner::BuildGraph() {
  // Up to the tuner and its FM mode, a failure releases what was built and says what failed.
  const auto fail = [this](const char* message) {
    ReleaseGraph();
    FErrorMessage = message;
    return false;
  };

  if (Failed(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                              TVFM_IID_PPV_ARGS(FGraphBuilder)))) {
    return fail("Mistake initialization DirectShow.");
  }
  if (Failed(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                              TVFM_IID_PPV_ARGS(FCaptureBuilder)))) {
    return fail("Mistake initialization FM-tuner.");
  }
  if (Failed(FCaptureBuilder->SetFiltergraph(FGraphBuilder.Get()))) {
    return fail("Mistake filter setting.");
  }
  if (Failed(FMoniker->BindToObject(nullptr, nullptr, TVFM_IID_PPV_ARGS(FCaptureFilter)))) {
    return fail("Mistake binding to object.");
  }
  if (Failed(FCaptureBuilder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video,
                                            FCaptureFilter.Get(),
                                            TVFM_IID_PPV_ARGS(FStreamConfig)))) {
    return fail("Can not get IID_IAMStreamConfig interface.");
  }
  if (Failed(FGraphBuilder->AddFilter(FCaptureFilter.Get(), TVFM_WIDE("Capture Filter")))) {
    return fail("Can not add CaptureFilter");
  }
  if (Failed(FGraphBuilder->QueryInterface(TVFM_IID_PPV_ARGS(FMediaControl)))) {
    return fail("Can not get IID_IMediaControl interface.");
  }
  if (Failed(FGraphBuilder->QueryInterface(TVFM_IID_PPV_ARGS(FBasicAudio)))) {
    return fail("Can not get IID_IBasicAudio interface.");
  }
  if (Failed(FCaptureBuilder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, FCaptureFilter.Get(),
                                            TVFM_IID_PPV_ARGS(FTVTuner)))) {
    return fail(kNoTunerMessage);
  }
  if (!SetFMMode()) return false;  // it has released the graph and left its own message

  // The card's audio and the tuner's set-up. A failure here keeps the graph as built so far,
  // which can still tune, run and search, and records what failed; only a rejected country
  // code releases it.
  const auto note = [this](const char* message) {
    FErrorMessage = message;
    return false;
  };
  ComPtr<IPin> audioPin;
  if (Failed(FCaptureFilter->FindPin(TVFM_WIDE("3"), audioPin.Put())))
    return note("Can not get audio pin.");
  if (Failed(FGraphBuilder->Render(audioPin.Get()))) return note("Can not render audio pin.");
  if (Failed(FTVTuner->put_Mode(AMTUNER_MODE_TV))) return note("Can not set TV mode.");
  if (Failed(FTVTuner->put_InputType(0, TunerInputCable))) return note("Can not set input type.");
  if (Failed(FTVTuner->put_CountryCode(7))) return fail("Can not get audion pin.");
  return true;
}

void TDSTVTuner::ReadDeviceName() {
  ComPtr<IPropertyBag> bag;
  FMoniker->BindToStorage(nullptr, nullptr, TVFM_IID_PPV_ARGS(bag));
  VARIANT name;
  VariantInit(&name);
  if (bag) bag->Read(TVFM_WIDE("FriendlyName"), &name, nullptr);
  FDeviceName = name.vt == VT_BSTR ? NarrowFromWide(VariantText(name)) : std::string();
  VariantClear(&name);
}
