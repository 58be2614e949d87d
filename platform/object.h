#pragma once

#include <type_traits>

#include "platform/call_log.h"
#include "platform/com_ptr.h"
#include "platform/guids.h"
#include "platform/unknown.h"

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

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Traced(
        InterfaceId<Primary>::name, "QueryInterface", [&] { return NameOf(iid); },
        [&] {
          if (!object) return E_POINTER;
          *object = Cast(iid);
          if (!*object) return E_NOINTERFACE;
          AddRef();
          return S_OK;
        });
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
  void* Cast(REFIID iid) {
    if (iid == IID_IUnknown) return static_cast<IUnknown*>(static_cast<Primary*>(this));
    void* found = nullptr;
    ((found = found ? found : CastTo<Primary>(iid)), ...,
     (found = found ? found : CastTo<Others>(iid)));
    return found ? found : CastOther(iid);
  }
  template <typename I>
  void* CastTo(REFIID iid) {
    return iid == InterfaceId<I>::value ? static_cast<I*>(this) : nullptr;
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
