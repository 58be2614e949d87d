#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/object.h"
#include "platform/graph/dshow.h"
#include "platform/graph/pin.h"
#include "platform/text/utf.h"

namespace platform {

// What every platform filter shares: its pins, the graph it has joined and its run state.
// Interfaces must include IBaseFilter; the first one names the object in the call log.
template <typename... Interfaces>
class Filter : public ComObject<Interfaces...> {
 public:
  HRESULT FindPin(LPCWSTR id, IPin** pin) override {
    if (pin) *pin = nullptr;  // also when a fault answers for the call
    return Traced(
        "IBaseFilter", "FindPin", [&] { return id ? Utf8FromUtf16(id) : std::string(); },
        [&] {
          if (!id || !pin) return E_POINTER;
          for (const ComPtr<IPin>& candidate : pins_) {
            std::u16string candidateId;
            if (Succeeded(candidate->QueryId(&candidateId)) && candidateId == id) {
              *pin = candidate.Get();
              (*pin)->AddRef();
              return S_OK;
            }
          }
          return VFW_E_NOT_FOUND;
        });
  }
  HRESULT EnumPins(std::vector<IPin*>* pins) override {
    if (!pins) return E_POINTER;
    pins->clear();
    for (const ComPtr<IPin>& pin : pins_) pins->push_back(pin.Get());
    return S_OK;
  }
  // A filter belongs to one graph at a time; leaving (a null graph) is always allowed.
  HRESULT JoinFilterGraph(IGraphBuilder* graph, LPCWSTR) override {
    if (graph && graph_ && graph != graph_) return E_UNEXPECTED;
    graph_ = graph;
    return S_OK;
  }
  HRESULT Run() override {
    return Checked("Run", Traced("IBaseFilter", "Run", "", [&] {
                     const HRESULT hr = OnRun();
                     if (Succeeded(hr)) state_ = State_Running;
                     return hr;
                   }));
  }
  HRESULT Stop() override {
    return Checked("Stop", Traced("IBaseFilter", "Stop", "", [&] {
                     const HRESULT hr = OnStop();
                     if (Succeeded(hr)) state_ = State_Stopped;
                     return hr;
                   }));
  }
  HRESULT GetState(FILTER_STATE* state) override {
    if (!state) return E_POINTER;
    *state = state_;
    return S_OK;
  }

 protected:
  Filter() : owner_(std::make_shared<IBaseFilter*>(static_cast<IBaseFilter*>(this))) {}
  ~Filter() override { *owner_ = nullptr; }

  // Makes a pin of this filter; the filter holds it for its whole life.
  template <typename P, typename... Args>
  ComPtr<P> AddPin(PinInfo info, Args&&... args) {
    auto pin = MakeObject<P>(owner_, std::move(info), std::forward<Args>(args)...);
    pins_.push_back(ComPtr<IPin>(pin.Get()));
    return pin;
  }

  virtual HRESULT OnRun() { return S_OK; }
  virtual HRESULT OnStop() { return S_OK; }
  // Told of a Run or Stop that failed, a fault that the call log injected among them, so that
  // a device's filter can note it where its hardware does not note its own failures.
  virtual void CallFailed(const char* /*method*/, HRESULT /*hr*/) {}

  FILTER_STATE state() const { return state_; }

 private:
  HRESULT Checked(const char* method, HRESULT hr) {
    if (Failed(hr)) CallFailed(method, hr);
    return hr;
  }

  PinOwner owner_;
  std::vector<ComPtr<IPin>> pins_;
  IGraphBuilder* graph_ = nullptr;  // not owned: the graph holds its filters, not the reverse
  FILTER_STATE state_ = State_Stopped;
};

}  // namespace platform
