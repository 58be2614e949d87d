#pragma once

#include <gtest/gtest.h>

#include "platform/com.h"
#include "platform/devices.h"
#include "platform/v4l2/v4l2.h"

// A suite on the machine's own devices: COM on this thread and the V4L2 source registered for
// the whole suite.
class RealDevicesSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::CoInitialize(nullptr);
    handle_ = v4l2::RegisterSource();
  }
  static void TearDownTestSuite() {
    platform::UnregisterDeviceSource(handle_);
    platform::CoUninitialize();
  }

 private:
  static inline int handle_ = 0;
};
