/*
 * Gives the card's filters their common DirectShow behaviour: a derived class adds its pins in its
 * constructor and answers its own interfaces in Find, falling back on FindFilter. State changes
 * are bookkeeping that finishes within the call, with no streaming behind it. Calls that can be
 * made to fail ask Fails before they change anything.
 */
#pragma once

#include <dshow.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/windows/simcard/com_object.h"
#include "platform/windows/simcard/faults.h"
#include "platform/windows/simcard/pin.h"

namespace simcard {

// What every filter of the card shares: its pins, its state and the graph it joined. The
// graph is not counted, as a filter in a graph must not hold it.
template <typename... Extra>
class Filter : public ComObject<IBaseFilter, Extra...> {
 public:
  STDMETHODIMP GetClassID(CLSID* clsid) override {
    // Capture and tuner filters both report this class, though CreateCaptureFilter makes just the
    // capture filter.
    if (!clsid) return E_POINTER;
    *clsid = CLSID_SimCard;
    return S_OK;
  }
  STDMETHODIMP Stop() override {
    // A simulated failure leaves the previous state in place, here and in Pause and Run.
    if (Fails("IBaseFilter.Stop")) return E_FAIL;
    state_ = State_Stopped;
    return S_OK;
  }
  STDMETHODIMP Pause() override {
    if (Fails("IBaseFilter.Pause")) return E_FAIL;
    state_ = State_Paused;
    return S_OK;
  }
  STDMETHODIMP Run(REFERENCE_TIME) override {
    if (Fails("IBaseFilter.Run")) return E_FAIL;
    state_ = State_Running;
    return S_OK;
  }
  STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override {
    // The timeout is ignored, as no state change is ever pending.
    if (!state) return E_POINTER;
    *state = state_;
    return S_OK;
  }
  STDMETHODIMP SetSyncSource(IReferenceClock* clock) override {
    clock_ = platform::ComPtr<IReferenceClock>(clock);
    return S_OK;
  }
  STDMETHODIMP GetSyncSource(IReferenceClock** clock) override {
    if (!clock) return E_POINTER;
    *clock = clock_.Get();
    // The caller receives a reference of its own and must release it.
    if (*clock) (*clock)->AddRef();
    return S_OK;
  }
  STDMETHODIMP EnumPins(IEnumPins** pins) override {
    // The pointers are borrowed from pins_, in the order in which the pins were added.
    std::vector<IPin*> all;
    for (const auto& pin : pins_) all.push_back(pin.get());
    return MakePinEnum(all.data(), static_cast<ULONG>(all.size()), pins);
  }
  STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override {
    if (!id || !pin) return E_POINTER;
    *pin = nullptr;
    if (Fails("IBaseFilter.FindPin")) return VFW_E_NOT_FOUND;
    for (std::size_t i = 0; i < pins_.size(); ++i) {
      // ids_ and pins_ run in parallel, so the index of the identifier is also that of its pin.
      if (ids_[i] == id) {
        *pin = pins_[i].get();
        (*pin)->AddRef();
        return S_OK;
      }
    }
    return VFW_E_NOT_FOUND;
  }
  STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override {
    if (!info) return E_POINTER;
    // Cuts a longer name to MAX_FILTER_NAME - 1 characters and always terminates it.
    lstrcpynW(info->achName, name_.c_str(), MAX_FILTER_NAME);
    info->pGraph = graph_;
    // The graph is not counted inside the filter, but the pointer handed out is, and the caller
    // releases it.
    if (graph_) graph_->AddRef();
    return S_OK;
  }
  STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override {
    // Only joining can fail. A null graph means leaving, which must get through so that graph_
    // does not keep pointing at a graph that may go away.
    if (graph && Fails("IBaseFilter.JoinFilterGraph")) return E_FAIL;
    graph_ = graph;
    name_ = name ? name : L"";
    return S_OK;
  }
  STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

 protected:
  template <typename PinType = Pin, typename... Args>
  PinType* AddPin(const wchar_t* id, PIN_DIRECTION direction, MediaType type, Args&&... args) {
    auto pin = std::make_unique<PinType>(this, id, direction, std::move(type),
                                         std::forward<Args>(args)...);
    // The pointer stays valid while the filter lives: when the vector grows it moves the
    // unique_ptrs, not the pins.
    PinType* added = pin.get();
    pins_.push_back(std::move(pin));
    ids_.emplace_back(id);
    return added;
  }
  // The filter's own interfaces.
  void* FindFilter(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IMediaFilter ||
        iid == IID_IBaseFilter) {
      // IUnknown is answered with this same pointer each time, as COM compares objects by it; the
      // other interfaces bring IUnknown bases of their own.
      return static_cast<IBaseFilter*>(this);
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<Pin>> pins_;
  std::vector<std::wstring> ids_;
  FILTER_STATE state_ = State_Stopped;
  platform::ComPtr<IReferenceClock> clock_;
  // Borrowed; JoinFilterGraph with null clears it.
  IFilterGraph* graph_ = nullptr;
  std::wstring name_;
};

}  // namespace simcard
