#pragma once

#include <cstdint>

#include "platform/calls/hresult.h"
#include "platform/com/guid.h"

namespace platform {

using ULONG = std::uint32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
// The platform's wide strings are UTF-16; TVFM_WIDE("...") is a literal of them.
using WideChar = char16_t;
using LPCWSTR = const WideChar*;
#define TVFM_WIDE(text) u"" text
// The calling convention of COM methods: one for every method here.
#define TVFM_CALL

// The base of every interface: counted references and a run-time interface query.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// Each interface names its own identifier, so that a query can take it from the type
// (TVFM_IID_PPV_ARGS, QueryQuietly<T>) and the call log can name the interface.
template <typename T>
struct InterfaceId;

#define TVFM_INTERFACE_ID(Interface, iid)           \
  template <>                                       \
  struct InterfaceId<Interface> {                   \
    static constexpr const IID& value = iid;        \
    static constexpr const char* name = #Interface; \
  }

}  // namespace platform
