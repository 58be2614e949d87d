#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "tuner/device_list.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

// Reaches the component's inner steps, which only the component itself calls.
struct TDSTVTunerProbe {
  static bool BuildGraph(TDSTVTuner& tuner) { return tuner.BuildGraph(); }
  static void ReleaseGraph(TDSTVTuner& tuner) { tuner.ReleaseGraph(); }
  static bool SetFMMode(TDSTVTuner& tuner) { return tuner.SetFMMode(); }
  static void ApplyFrequency(TDSTVTuner& tuner) { tuner.ApplyFrequency(); }
};

// A component and the device list, on the installed simulated cards.
class TunerTest : public SimTest {
 protected:
  void TearDown() override {
    tuner_.reset();
    devices_.reset();
    SimTest::TearDown();
  }

  // Installs the cards, lists them and makes a new component; the log starts empty.
  void Start(std::vector<sim::DeviceConfig> cards) {
    tuner_.reset();
    devices_.reset();
    Install(std::move(cards));
    devices_ = std::make_unique<OwnedDeviceList>();
    EnumerateTuners(devices_->list);
    tuner_ = std::make_unique<TDSTVTuner>();
    Log().Clear();
  }

  // Selects device index as the device list's change handler does; the log starts empty.
  void Select(int index) { tuner_->SetDevice(index >= 0 ? devices_->Moniker(index) : nullptr); }
  void SelectAndClearLog(int index) {
    Select(index);
    Log().Clear();
  }

  TDSTVTuner& tuner() { return *tuner_; }
  sim::Card& card(int index) { return *sim::Cards().at(index); }

  std::unique_ptr<OwnedDeviceList> devices_;
  std::unique_ptr<TDSTVTuner> tuner_;
};
