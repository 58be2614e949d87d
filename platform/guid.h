#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend bool operator==(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};

// The registry form, "6A2E0605-28E4-11D0-A18C-00A0C9118956".
std::string ToString(const GUID& guid);

// The identifier's published name where the platform knows it, else its registry form.
std::string NameOf(const GUID& guid);

}  // namespace platform
