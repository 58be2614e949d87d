#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "component_fixture.h"
#include "platform/com/com.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/v4l2.h"
#include "platform_fixture.h"

// A suite on the machine's own devices: the V4L2 source registered for the whole suite; each
// test lists the devices and has a component, on the platform base with its leak check.
class RealDevicesSuite : public ComponentOn<PlatformTest> {
 protected:
  static void SetUpTestSuite() { handle_ = v4l2::RegisterSource(); }
  static void TearDownTestSuite() { platform::UnregisterDeviceSource(handle_); }

  void SetUp() override {
    ComponentOn::SetUp();
    ASSERT_NO_FATAL_FAILURE(ListDevices());
  }

  // Selects the first card, which must then have its graph.
  void SelectWithGraph() { SelectFirstWithGraph(); }

 private:
  static inline int handle_ = 0;
};
