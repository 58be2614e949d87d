#pragma once

#include <objbase.h>
#include <oleauto.h>

#include <string_view>

#include "platform/com/unknown.h"

namespace platform {

using ::VARIANT;
using ::VariantClear;
using ::VariantInit;

// The string of a VT_BSTR variant: a BSTR carries its length.
inline std::wstring_view VariantText(const VARIANT& v) {
  return {v.bstrVal, SysStringLen(v.bstrVal)};
}

}  // namespace platform
