/*
 * Finds pins and interfaces around a filter and has a graph render a filter's stream. A graph must
 * be given through SetFiltergraph before RenderStream is called, while FindInterface works without
 * one. Both pick output pins with Matches, and the upstream search walks connections back through
 * UpstreamOf. Inner queries are kept out of the call log, so it shows the caller's own request.
 */
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/com/builtin_classes.h"
#include "platform/com/object.h"
#include "platform/graph/dshow.h"

namespace platform {

namespace {

std::string NameOrNull(const GUID* guid) {
  return guid ? NameOf(*guid) : "NULL";
}

bool IsOutput(IPin* pin) {
  // Starts as input, and a failed query also counts as not an output.
  PIN_DIRECTION direction = PINDIR_INPUT;
  return Succeeded(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT;
}

// An output pin of the category and, when given, the major type.
bool Matches(IPin* pin, const GUID& category, const GUID* type) {
  if (!IsOutput(pin)) return false;
  GUID pinCategory = GUID_NULL;
  GUID pinType = GUID_NULL;
  if (Failed(pin->QueryCategory(&pinCategory)) || pinCategory != category) return false;
  return !type || (Succeeded(pin->QueryMajorType(&pinType)) && pinType == *type);
}

// The pointers are borrowed and hold only while the filter lives.
std::vector<IPin*> PinsOf(IBaseFilter* filter) {
  std::vector<IPin*> pins;
  filter->EnumPins(&pins);
  return pins;
}

HRESULT QueryInterfaceQuietly(IUnknown* object, REFIID iid, void** result) {
  CallLog::Quiet quiet;
  return object->QueryInterface(iid, result);
}

// The filters that feed the given one through its connected input pins, nearest first.
std::vector<ComPtr<IBaseFilter>> UpstreamOf(IBaseFilter* start) {
  // A breadth-first walk: if A feeds B and B feeds C, starting at C gives B, then A. The
  // references in found keep the filters alive while pending holds them as raw pointers.
  std::vector<ComPtr<IBaseFilter>> found;
  std::deque<IBaseFilter*> pending{start};
  // Keeps a filter that feeds several pins from being listed twice, and ends the walk when
  // connections form a loop.
  const auto seen = [&](IBaseFilter* filter) {
    return filter == start || std::any_of(found.begin(), found.end(),
                                          [&](const auto& known) { return known.Get() == filter; });
  };
  while (!pending.empty()) {
    IBaseFilter* filter = pending.front();
    pending.pop_front();
    for (IPin* pin : PinsOf(filter)) {
      if (IsOutput(pin)) continue;
      ComPtr<IPin> source;
      ComPtr<IBaseFilter> feeder;
      if (Failed(pin->ConnectedTo(source.Put())) || !source) continue;
      if (Failed(source->QueryFilter(feeder.Put())) || seen(feeder.Get())) continue;
      // Queued before the move below, which leaves feeder empty.
      pending.push_back(feeder.Get());
      found.push_back(std::move(feeder));
    }
  }
  return found;
}

// The capture graph builder: finds pins and interfaces around a filter and has the graph that
// it was given render a filter's stream.
class CaptureGraphBuilder final : public ComObject<ICaptureGraphBuilder2> {
 public:
  HRESULT SetFiltergraph(IGraphBuilder* graph) override {
    return Traced("ICaptureGraphBuilder2", "SetFiltergraph", "", [&] {
      if (!graph) return E_POINTER;
      // The graph can be set only once; a second call fails and keeps the first.
      if (graph_) return E_UNEXPECTED;
      graph_ = ComPtr<IGraphBuilder>(graph);
      return S_OK;
    });
  }

  HRESULT FindInterface(const GUID* category, const GUID* type, IBaseFilter* filter, REFIID iid,
                        void** object) override {
    const auto args = [&] {
      return NameOrNull(category) + ", " + NameOrNull(type) + ", " + NameOf(iid);
    };
    if (object) *object = nullptr;  // also when a fault answers for the call
    return Traced("ICaptureGraphBuilder2", "FindInterface", args, [&] {
      if (!object || !filter) return E_POINTER;
      if (!category) return E_NOTIMPL;  // only pin categories and the upstream search
      // The type is ignored in this search. A nearer filter without the interface does not end it;
      // the next one is asked.
      if (*category == LOOK_UPSTREAM_ONLY) {
        for (const auto& upstream : UpstreamOf(filter)) {
          if (Succeeded(QueryInterfaceQuietly(upstream.Get(), iid, object))) return S_OK;
        }
        return E_NOINTERFACE;
      }
      for (IPin* pin : PinsOf(filter)) {
        // A matching pin that lacks the interface is passed over for the next.
        if (Matches(pin, *category, type) && Succeeded(QueryInterfaceQuietly(pin, iid, object))) {
          return S_OK;
        }
      }
      return E_NOINTERFACE;
    });
  }

  HRESULT RenderStream(const GUID* category, const GUID* type, IUnknown* source,
                       IBaseFilter* intermediate, IBaseFilter* sink) override {
    const auto args = [&] { return NameOrNull(category) + ", " + NameOrNull(type); };
    return Traced("ICaptureGraphBuilder2", "RenderStream", args, [&] {
      if (!graph_) return E_UNEXPECTED;
      if (!source) return E_POINTER;
      if (intermediate || sink || !category) return E_NOTIMPL;
      const auto filter = QueryQuietly<IBaseFilter>(source);
      if (!filter) return E_NOTIMPL;  // a pin as the source is not supported
      for (IPin* pin : PinsOf(filter.Get())) {
        if (!Matches(pin, *category, type)) continue;
        CallLog::Quiet quiet;  // the graph's work is part of this call
        // Only the first matching pin is rendered, and its result is final: after a failure no
        // other pin is tried.
        return graph_->Render(pin);
      }
      return VFW_E_NOT_FOUND;
    });
  }

 private:
  ComPtr<IGraphBuilder> graph_;
};

}  // namespace

HRESULT CreateCaptureGraphBuilder(REFIID iid, void** object) {
  auto builder = MakeObject<CaptureGraphBuilder>();
  // The builder's own reference ends on return, so the object lives on only through the one that
  // the query hands out.
  CallLog::Quiet quiet;
  return builder->QueryInterface(iid, object);
}

}  // namespace platform
