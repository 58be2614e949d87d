#pragma once

#include <type_traits>

#include "platform/calls/call_log.h"
#include "platform/com/com_ptr.h"
#include "platform/com/guids.h"
#include "platform/com/unknown.h"

namespace platform {

// Platform objects alive in this process; tests prove with it that every reference was released.
long LiveObjects();

namespace detail {
void CountObject(int delta);
}

// The implementation of IUnknown that every platform object shares. The first interface names
// the object in the call log; QueryInterface answers for IUnknown and every listed interface.
template <typename Primary, typename... Others>
class ComObject : public Primary, public Others... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // A search queries an interface twice a try: while nobody listens to the call log, the query
  // is answered here and the reporting stays out of line.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (CallLog::Listening()) [[unlikely]]
      return TracedQuery(iid, object);
    return Query(iid, object);
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() { detail::CountObject(+1); }
  virtual ~ComObject() { detail::CountObject(-1); }

  // An interface that the object offers beyond its bases, or nullptr.
  virtual void* CastOther(REFIID) { return nullptr; }

 private:
  HRESULT Query(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    void* found = Cast(iid);
    *object = found;
    if (!found) return E_NOINTERFACE;
    ++references_;
    return S_OK;
  }
  [[gnu::noinline]] HRESULT TracedQuery(REFIID iid, void** object) {
    return Traced(
        InterfaceId<Primary>::name, "QueryInterface", [&] { return NameOf(iid); },
        [&] { return Query(iid, object); });
  }

  // A caller that names the interface by its constant (TVFM_IID_PPV_ARGS) passes the very
  // object that InterfaceId holds, so the addresses are compared before the values.
  void* Cast(REFIID iid) {
    void* found = nullptr;
    ((found = found ? found : CastTo<Primary>(&iid == &InterfaceId<Primary>::value)), ...,
     (found = found ? found : CastTo<Others>(&iid == &InterfaceId<Others>::value)));
    if (found) return found;
    if (iid == IID_IUnknown) return static_cast<IUnknown*>(static_cast<Primary*>(this));
    ((found = found ? found : CastTo<Primary>(iid == InterfaceId<Primary>::value)), ...,
     (found = found ? found : CastTo<Others>(iid == InterfaceId<Others>::value)));
    return found ? found : CastOther(iid);
  }
  template <typename I>
  void* CastTo(bool matches) {
    return matches ? static_cast<I*>(this) : nullptr;
  }

  ULONG references_ = 1;
};

// Makes an object with one reference, owned by the returned pointer.
template <typename T, typename... Args>
ComPtr<T> MakeObject(Args&&... args) {
  return ComPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

// The platform's own interface query between its objects: not recorded, never failed.
template <typename T>
ComPtr<T> QueryQuietly(IUnknown* object) {
  ComPtr<T> result;
  if (object) {
    CallLog::Quiet quiet;
    object->QueryInterface(TVFM_IID_PPV_ARGS(result));
  }
  return result;
}

template <typename T, typename U>
ComPtr<T> QueryQuietly(const ComPtr<U>& object) {
  return QueryQuietly<T>(static_cast<IUnknown*>(object.Get()));
}

}  // namespace platform
