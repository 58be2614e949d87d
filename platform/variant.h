#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum VARTYPE : std::uint16_t { VT_EMPTY = 0, VT_BSTR = 8 };

// A property value: empty, or a wide string (UTF-16, as the platform's strings are).
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  std::u16string bstrVal;
};

inline void VariantClear(VARIANT* v) {
  *v = VARIANT{};
}

}  // namespace platform
