#pragma once

#include <memory>

#include "fake_tree.h"
#include "graph_assertion.h"
#include "platform/devices.h"
#include "platform/v4l2/v4l2.h"
#include "platform_fixture.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

// A test of the unchanged component on the cards that the V4L2 source finds in a fake tree.
// Besides the platform's leak check, it ends with every node closed.
class V4l2Test : public FakeTreeOn<PlatformTest> {
 protected:
  void SetUp() override {
    FakeTreeOn::SetUp();
    handle_ = v4l2::RegisterSource(io_, roots_);
  }
  void TearDown() override {
    tuner_.reset();
    devices_.Clear();
    platform::UnregisterDeviceSource(handle_);
    EXPECT_EQ(io_.OpenCount(), 0u) << "a node was left open";
    FakeTreeOn::TearDown();
  }

  // Lists the devices and selects the first, as the window's drop-down list does.
  void Select() {
    EnumerateTuners(devices_.list);
    ASSERT_FALSE(devices_.list.Items().empty());
    tuner_->SetDevice(devices_.Moniker(0));
  }
  // Selects the first device, which must then have its graph.
  void SelectWithGraph() {
    ASSERT_NO_FATAL_FAILURE(Select());
    ASSERT_TRUE(HasGraph(*tuner_));
  }

  OwnedDeviceList devices_;
  std::unique_ptr<TDSTVTuner> tuner_ = std::make_unique<TDSTVTuner>();

 private:
  int handle_ = 0;
};
