#pragma once

#include "component_fixture.h"
#include "fake_tree.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/v4l2.h"
#include "platform_fixture.h"

// A test of the unchanged component on the cards that the V4L2 source finds in a fake tree.
// Besides the platform's leak check, it ends with every node closed.
class V4l2Test : public ComponentOn<FakeTreeOn<PlatformTest>> {
 protected:
  void SetUp() override {
    ComponentOn::SetUp();
    handle_ = v4l2::RegisterSource(io_, roots_);
  }
  void TearDown() override {
    ReleaseComponent();
    platform::UnregisterDeviceSource(handle_);
    EXPECT_EQ(io_.OpenCount(), 0u) << "a node was left open";
    ComponentOn::TearDown();
  }

  // Lists the devices and selects the first, as the window's drop-down list does.
  void Select() {
    ASSERT_NO_FATAL_FAILURE(ListDevices());
    SelectFirst();
  }
  // Selects the first device, which must then have its graph.
  void SelectWithGraph() {
    ASSERT_NO_FATAL_FAILURE(Select());
    ASSERT_TRUE(HasGraph(*tuner_));
  }

 private:
  int handle_ = 0;
};
