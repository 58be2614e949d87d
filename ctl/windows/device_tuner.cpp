/*
 * Decides whether a capture device has a TV tuner by adding its filter to a temporary graph and
 * searching upstream of it for IAMTVTuner. A device that cannot be bound or put in a graph counts
 * as having one; false comes only from a search that failed. COM must be initialised on the
 * calling thread.
 */
#include "platform/devices/device_tuner.h"

#include "platform/com/com_ptr.h"

namespace platform {

bool SystemDeviceHasTuner(IMoniker* moniker) {
  ComPtr<IBaseFilter> filter;
  if (!moniker ||
      FAILED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid()))) {
    return true;
  }
  ComPtr<IGraphBuilder> graph;
  ComPtr<ICaptureGraphBuilder2> builder;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              graph.PutVoid())) ||
      FAILED(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER,
                              IID_ICaptureGraphBuilder2, builder.PutVoid())) ||
      FAILED(builder->SetFiltergraph(graph.Get())) ||
      FAILED(graph->AddFilter(filter.Get(), L"Capture Filter"))) {
    return true;
  }
  ComPtr<IAMTVTuner> tuner;
  const bool found = SUCCEEDED(builder->FindInterface(&LOOK_UPSTREAM_ONLY, nullptr, filter.Get(),
                                                      IID_IAMTVTuner, tuner.PutVoid()));
  graph->RemoveFilter(filter.Get());
  return found;
}

}  // namespace platform
