/*
 * Counts live platform objects: ComObject's constructor adds one, its destructor subtracts one.
 */
#include "platform/com/object.h"

namespace platform {

namespace {
long live_objects = 0;
}

long LiveObjects() {
  return live_objects;
}

void detail::CountObject(int delta) {
  live_objects += delta;
}

}  // namespace platform
