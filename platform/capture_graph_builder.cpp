/*
 * Refuses each request with E_NOTIMPL, after clearing the caller's pointer if given.
 */
#include "platform/builtin_classes.h"

namespace platform {

HRESULT CreateCaptureGraphBuilder(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}

}  // namespace platform
