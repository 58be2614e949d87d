#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device_list_fixture.h"
#include "sim_fixture.h"
#include "tuner/device_list.h"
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

  // The frequencies, in hertz, that the frequency requests in the log carried.
  static std::vector<std::uint32_t> TunedFrequencies() {
    std::vector<std::uint32_t> hz;
    for (const auto& record : Log().Records()) {
      if (record.Is("IKsPropertySet", "Set") && record.args == "PROPSETID_TUNER, 4, 32, 56" &&
          record.data.size() == 56) {
        std::uint32_t value;
        std::memcpy(&value, record.data.data() + 24, sizeof value);
        hz.push_back(value);
      }
    }
    return hz;
  }

  std::unique_ptr<OwnedDeviceList> devices_;
  std::unique_ptr<TDSTVTuner> tuner_;
};
