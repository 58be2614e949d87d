#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum VARTYPE : std::uint16_t { VT_EMPTY = 0, VT_BSTR = 8 };

// A property value: empty, or a wide string (UTF-16, as the platform's strings are).
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  std::u16string bstrVal;
};

inline void VariantInit(VARIANT* v) {
  *v = VARIANT{};
}

inline void VariantClear(VARIANT* v) {
  *v = VARIANT{};
}

// The string of a VT_BSTR variant.
inline std::u16string_view VariantText(const VARIANT& v) {
  return v.bstrVal;
}

}  // namespace platform
