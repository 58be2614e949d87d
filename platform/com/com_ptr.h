#pragma once

#include <type_traits>
#include <utility>

#include "platform/com/unknown.h"

namespace platform {

// A counted interface reference. Assigning nullptr releases; Put() releases and clears the
// reference before it is handed to an out-parameter call, so a failed call leaves nullptr.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  explicit ComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  // A reference to an object as one of its interfaces, such as a new filter as IBaseFilter.
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ComPtr(ComPtr<U>&& other) noexcept : p_(other.Detach()) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // Takes over a reference that the caller already owns.
  static ComPtr Adopt(T* p) {
    ComPtr result;
    result.p_ = p;
    return result;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // Hands the reference to the caller, who then owns it.
  [[nodiscard]] T* Detach() { return std::exchange(p_, nullptr); }

  void Reset() {
    if (T* old = std::exchange(p_, nullptr)) old->Release();
  }
  void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// The identifier of a reference's interface, taken from its type.
template <typename T>
const IID& IidOf(const ComPtr<T>&) {
  return InterfaceId<T>::value;
}

}  // namespace platform

// The two arguments of a call that fills an interface reference, (REFIID, void**), for the
// ComPtr p: the identifier comes from p's type, so it always matches the pointer it fills.
#define TVFM_IID_PPV_ARGS(p) ::platform::IidOf(p), (p).PutVoid()
