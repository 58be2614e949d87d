/*
 * Refuses to create a filter graph, clearing the result pointer first.
 */
#include "platform/builtin_classes.h"

namespace platform {

HRESULT CreateFilterGraph(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}

}  // namespace platform
