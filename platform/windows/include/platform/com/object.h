#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform {

// An interface query whose failure is no error, only an answer.
template <typename T, typename U>
ComPtr<T> QueryQuietly(const ComPtr<U>& object) {
  ComPtr<T> result;
  if (object) object->QueryInterface(InterfaceId<T>::value, result.PutVoid());
  return result;
}

}  // namespace platform
