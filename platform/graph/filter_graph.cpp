/*
 * Keeps a list of uniquely named filters, connects output pins to renderers that it makes, and
 * runs and stops the filters together. Rendering a pin appends to both the filter list and the
 * connection list, and the destructor unwinds both. Volume and window calls keep nothing here:
 * each looks up, in the order of adding, the first filter that answers the interface.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/builtin_classes.h"
#include "platform/com/object.h"
#include "platform/graph/dshow.h"
#include "platform/graph/renderers.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

// Gives empty text for a null pin, since Render logs its argument as the caller passed it.
std::string PinIdText(IPin* pin) {
  std::u16string id;
  if (pin) pin->QueryId(&id);
  return Utf8FromUtf16(id);
}

// The filter graph manager. It holds its filters and the connections it made; they point back
// at it without a reference. IBasicAudio and IVideoWindow are always offered and forward to
// the graph's first renderer that has them.
class FilterGraph final
    : public ComObject<IGraphBuilder, IMediaControl, IBasicAudio, IVideoWindow> {
 public:
  // Teardown goes from stopping to disconnecting to leaving, so no filter is still running when
  // its pins are parted.
  ~FilterGraph() override {
    CallLog::Quiet quiet;
    for (const Entry& entry : filters_) {
      FILTER_STATE state = State_Stopped;
      // Asks each filter for its own state, because state_ stays unchanged when a filter refuses
      // to stop.
      if (Succeeded(entry.filter->GetState(&state)) && state != State_Stopped) {
        entry.filter->Stop();
      }
    }
    for (const ComPtr<IPin>& output : connections_) output->Disconnect();
    // A filter that someone else still holds would otherwise keep a dangling pointer to this
    // graph.
    for (const Entry& entry : filters_) entry.filter->JoinFilterGraph(nullptr, nullptr);
  }

  // IGraphBuilder

  HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) override {
    // A null name becomes "Filter" and may be numbered; a name from the caller is refused if it is
    // taken.
    return Traced(
        "IGraphBuilder", "AddFilter", [&] { return name ? Utf8FromUtf16(name) : std::string(); },
        [&] { return Add(filter, name ? std::u16string(name) : u"Filter", !name); });
  }

  HRESULT Render(IPin* pin) override {
    return Traced(
        "IGraphBuilder", "Render", [&] { return PinIdText(pin); },
        [&] {
          if (!pin) return E_POINTER;
          ComPtr<IBaseFilter> owner;
          // QueryFilter fails once the pin's filter is gone, and a filter outside this graph is
          // refused with the same code.
          if (Failed(pin->QueryFilter(owner.Put())) || !Holds(owner.Get()))
            return VFW_E_NOT_IN_GRAPH;
          // Starting from input means that a failed query is refused too.
          PIN_DIRECTION direction = PINDIR_INPUT;
          pin->QueryDirection(&direction);
          if (direction != PINDIR_OUTPUT) return VFW_E_CANNOT_RENDER;
          ComPtr<IPin> connected;
          if (Succeeded(pin->ConnectedTo(connected.Put()))) return VFW_E_ALREADY_CONNECTED;
          GUID type = GUID_NULL;
          pin->QueryMajorType(&type);

          Renderer renderer = MakeRendererFor(type);
          // A renderer that the pin makes itself replaces the one chosen by type, though the name
          // still comes from the type. Success with a null filter keeps the default.
          if (const auto source = QueryQuietly<IRendererSource>(pin)) {
            ComPtr<IBaseFilter> own;
            if (HRESULT hr = source->MakeRenderer(own.Put()); Failed(hr)) return hr;
            if (own) renderer.filter = std::move(own);
          }
          if (!renderer.filter) return VFW_E_CANNOT_RENDER;
          // The pin comes without a reference; renderer.filter keeps it alive until the connection
          // is made.
          IPin* input = FirstInputPin(renderer.filter.Get());
          if (!input) return VFW_E_CANNOT_RENDER;
          if (HRESULT hr = Add(renderer.filter.Get(), renderer.name, true); Failed(hr)) return hr;
          // A refused connection takes the new renderer out again, so a failed Render leaves the
          // filter list as it was.
          if (HRESULT hr = pin->Connect(input); Failed(hr)) {
            Remove(renderer.filter.Get());
            return hr;
          }
          connections_.push_back(ComPtr<IPin>(pin));
          return S_OK;
        });
  }

  // IMediaControl

  // A filter that fails to run stops the whole graph again, so it never half runs.
  HRESULT Run() override {
    return Traced("IMediaControl", "Run", "", [&] {
      for (const Entry& entry : filters_) {
        // The caller gets this filter's failure, whatever StopAll returns. StopAll also reaches
        // the filters that had not been started yet.
        if (HRESULT hr = entry.filter->Run(); Failed(hr)) {
          StopAll();
          return hr;
        }
      }
      state_ = State_Running;
      return S_OK;
    });
  }

  HRESULT Stop() override {
    return Traced("IMediaControl", "Stop", "", [&] { return StopAll(); });
  }

  // The LONG is ignored: the answer is the state stored by the last Run or Stop that succeeded.
  HRESULT GetState(LONG, FILTER_STATE* state) override {
    if (!state) return E_POINTER;
    *state = state_;
    return S_OK;
  }

  // IBasicAudio

  HRESULT get_Volume(LONG* volume) override {
    return Traced("IBasicAudio", "get_Volume", "", [&] {
      // The pointer is checked before the lookup, so null gives E_POINTER even when no filter
      // offers audio.
      if (!volume) return E_POINTER;
      const auto audio = FirstOffering<IBasicAudio>();
      return audio ? audio->get_Volume(volume) : E_NOTIMPL;
    });
  }

  HRESULT put_Volume(LONG volume) override {
    return Traced(
        "IBasicAudio", "put_Volume", [&] { return std::to_string(volume); },
        [&] {
          const auto audio = FirstOffering<IBasicAudio>();
          return audio ? audio->put_Volume(volume) : E_NOTIMPL;
        });
  }

  // IVideoWindow

  HRESULT put_Visible(LONG visible) override {
    return Traced(
        "IVideoWindow", "put_Visible", [&] { return std::to_string(visible); },
        [&] {
          const auto window = FirstOffering<IVideoWindow>();
          return window ? window->put_Visible(visible) : E_NOTIMPL;
        });
  }

  HRESULT get_Visible(LONG* visible) override {
    return Traced("IVideoWindow", "get_Visible", "", [&] {
      if (!visible) return E_POINTER;
      const auto window = FirstOffering<IVideoWindow>();
      return window ? window->get_Visible(visible) : E_NOTIMPL;
    });
  }

  HRESULT put_AutoShow(LONG autoShow) override {
    return Traced(
        "IVideoWindow", "put_AutoShow", [&] { return std::to_string(autoShow); },
        [&] {
          const auto window = FirstOffering<IVideoWindow>();
          return window ? window->put_AutoShow(autoShow) : E_NOTIMPL;
        });
  }

  HRESULT get_AutoShow(LONG* autoShow) override {
    return Traced("IVideoWindow", "get_AutoShow", "", [&] {
      if (!autoShow) return E_POINTER;
      const auto window = FirstOffering<IVideoWindow>();
      return window ? window->get_AutoShow(autoShow) : E_NOTIMPL;
    });
  }

 private:
  struct Entry {
    ComPtr<IBaseFilter> filter;
    std::u16string name;
  };

  // uniqueName: the graph chose the name, so it numbers it rather than refusing it.
  HRESULT Add(IBaseFilter* filter, std::u16string name, bool uniqueName) {
    if (!filter) return E_POINTER;
    if (Holds(filter)) return VFW_E_DUPLICATE_NAME;
    if (uniqueName) name = UniqueName(name);
    // Only a name from the caller can fail here, as UniqueName has already avoided the taken ones.
    if (NameTaken(name)) return VFW_E_DUPLICATE_NAME;
    // Joining comes before listing, so a filter that refuses, such as one still in another graph,
    // is never held.
    if (HRESULT hr = filter->JoinFilterGraph(this, name.c_str()); Failed(hr)) return hr;
    filters_.push_back({ComPtr<IBaseFilter>(filter), std::move(name)});
    return S_OK;
  }

  // The filter leaves the graph before the erase, which may drop the last reference to it.
  void Remove(IBaseFilter* filter) {
    filter->JoinFilterGraph(nullptr, nullptr);
    std::erase_if(filters_, [&](const Entry& entry) { return entry.filter.Get() == filter; });
  }

  bool Holds(IBaseFilter* filter) const {
    return std::any_of(filters_.begin(), filters_.end(),
                       [&](const Entry& entry) { return entry.filter.Get() == filter; });
  }

  bool NameTaken(const std::u16string& name) const {
    return std::any_of(filters_.begin(), filters_.end(),
                       [&](const Entry& entry) { return entry.name == name; });
  }

  std::u16string UniqueName(const std::u16string& base) const {
    std::u16string name = base;
    // Each number is added to the base, not to the previous attempt: with "Filter" and "Filter 2"
    // taken, the result is "Filter 3".
    for (int n = 2; NameTaken(name); ++n) {
      name = base + u" " + Utf16FromUtf8(std::to_string(n));
    }
    return name;
  }

  // Returns a pin that the filter still owns, or null when it has no input pin.
  static IPin* FirstInputPin(IBaseFilter* filter) {
    std::vector<IPin*> pins;
    filter->EnumPins(&pins);
    for (IPin* pin : pins) {
      PIN_DIRECTION direction = PINDIR_OUTPUT;
      if (Succeeded(pin->QueryDirection(&direction)) && direction == PINDIR_INPUT) return pin;
    }
    return nullptr;
  }

  // Every filter is told to stop, even after one refuses; the first refusal is the result.
  HRESULT StopAll() {
    HRESULT result = S_OK;
    for (const Entry& entry : filters_) {
      const HRESULT hr = entry.filter->Stop();
      // If the second of three filters refuses, the third is still stopped, the second's code is
      // returned and state_ stays as it was.
      if (Failed(hr) && Succeeded(result)) result = hr;
    }
    if (Succeeded(result)) state_ = State_Stopped;
    return result;
  }

  template <typename T>
  ComPtr<T> FirstOffering() const {
    for (const Entry& entry : filters_) {
      // The quiet query keeps this search out of the call log, which shows just the forwarded
      // call.
      if (auto found = QueryQuietly<T>(entry.filter)) return found;
    }
    return nullptr;
  }

  // In order of adding, which is also the order of running, stopping and interface lookup.
  std::vector<Entry> filters_;
  std::vector<ComPtr<IPin>> connections_;  // the output pins that Render connected
  FILTER_STATE state_ = State_Stopped;
};

}  // namespace

// The local pointer's reference ends on return, so the caller's is the one left; if the query
// fails, the graph is destroyed here.
HRESULT CreateFilterGraph(REFIID iid, void** object) {
  auto graph = MakeObject<FilterGraph>();
  CallLog::Quiet quiet;
  return graph->QueryInterface(iid, object);
}

}  // namespace platform
