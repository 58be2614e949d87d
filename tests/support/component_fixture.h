#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "graph_assertion.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

// The unchanged component and its device list, as the window holds them, on whatever devices
// Base provides (a fake V4L2 tree, the machine's own cards). Both go before Base tears down,
// so that its checks see every device released.
template <typename Base>
class ComponentOn : public Base {
 protected:
  void TearDown() override {
    ReleaseComponent();
    Base::TearDown();
  }

  // The component and the device list let go of every device; a fixture that checks what the
  // devices left behind calls it before its checks.
  void ReleaseComponent() {
    tuner_.reset();
    devices_.Clear();
  }

  // Lists the devices, as the window does at start-up; there must be one.
  void ListDevices() {
    EnumerateTuners(devices_.list);
    ASSERT_FALSE(devices_.list.Items().empty());
  }
  // Chooses the first listed device, as the window's drop-down list does.
  void SelectFirst() { tuner_->SetDevice(devices_.Moniker(0)); }
  // The same, and the device must then have its graph.
  void SelectFirstWithGraph() {
    SelectFirst();
    ASSERT_TRUE(HasGraph(*tuner_));
  }

  OwnedDeviceList devices_;
  std::unique_ptr<TDSTVTuner> tuner_ = std::make_unique<TDSTVTuner>();
};
