#include "tuner/com_startup.h"

#include "platform/com/com.h"

void InitializeTunerModule() {
  static const bool initialized = [] {
    platform::CoInitialize(nullptr);  // the result is not tested: a failure shows in later calls
    return true;
  }();
  (void)initialized;
}
