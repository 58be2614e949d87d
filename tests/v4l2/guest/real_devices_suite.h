#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "graph_assertion.h"
#include "platform/com.h"
#include "platform/devices.h"
#include "platform/v4l2/v4l2.h"
#include "platform_fixture.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

// A suite on the machine's own devices: the V4L2 source registered for the whole suite; each
// test lists the devices and has a component, on the platform base with its leak check.
class RealDevicesSuite : public PlatformTest {
 protected:
  static void SetUpTestSuite() { handle_ = v4l2::RegisterSource(); }
  static void TearDownTestSuite() { platform::UnregisterDeviceSource(handle_); }

  void SetUp() override {
    PlatformTest::SetUp();
    EnumerateTuners(devices_.list);
    ASSERT_FALSE(devices_.list.Items().empty());
  }
  void TearDown() override {
    tuner_.reset();
    devices_.Clear();
    PlatformTest::TearDown();
  }

  // Selects the first card, which must then have its graph.
  void SelectWithGraph() {
    tuner_->SetDevice(devices_.Moniker(0));
    ASSERT_TRUE(HasGraph(*tuner_));
  }

  OwnedDeviceList devices_;
  std::unique_ptr<TDSTVTuner> tuner_ = std::make_unique<TDSTVTuner>();

 private:
  static inline int handle_ = 0;
};
