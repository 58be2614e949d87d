#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace platform {

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  // At run time as 16 bytes at once rather than field by field: every interface query
  // compares GUIDs.
  friend constexpr bool operator==(const GUID& a, const GUID& b) {
    if (std::is_constant_evaluated()) {
      return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
             std::equal(a.Data4, a.Data4 + 8, b.Data4);
    }
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
  }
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
