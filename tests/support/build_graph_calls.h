#pragma once

#include <string>
#include <vector>

// The calls that building a card's whole graph makes, in order, as TopLevelCalls() spells them.
inline const std::vector<std::string> kBuildGraphCalls = {
    "COM.CoCreateInstance(CLSID_FilterGraph, IID_IGraphBuilder)",
    "COM.CoCreateInstance(CLSID_CaptureGraphBuilder2, IID_ICaptureGraphBuilder2)",
    "ICaptureGraphBuilder2.SetFiltergraph()",
    "IMoniker.BindToObject(IID_IBaseFilter)",
    "ICaptureGraphBuilder2.FindInterface(PIN_CATEGORY_CAPTURE, MEDIATYPE_Video, "
    "IID_IAMStreamConfig)",
    "IGraphBuilder.AddFilter(Capture Filter)",
    "IGraphBuilder.QueryInterface(IID_IMediaControl)",
    "IGraphBuilder.QueryInterface(IID_IBasicAudio)",
    "ICaptureGraphBuilder2.FindInterface(LOOK_UPSTREAM_ONLY, NULL, IID_IAMTVTuner)",
    "IAMTVTuner.QueryInterface(IID_IKsPropertySet)",
    "IKsPropertySet.Set(PROPSETID_TUNER, 2, 8, 32)",
    "IBaseFilter.FindPin(3)",
    "IGraphBuilder.Render(3)",
    "IAMTVTuner.put_Mode(1)",
    "IAMTVTuner.put_InputType(0, 0)",
    "IAMTVTuner.put_CountryCode(7)",
};
