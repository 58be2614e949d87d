#pragma once

#include <memory>
#include <string>

#include "platform/com/com.h"
#include "platform/sim/sim.h"
#include "tuner/owned_device_list.h"
#include "tuner/tdstvtuner.h"

// One simulated tuner card without stations, listed, selected and playing, as after a click on
// Play in the window. The call log keeps no records, as in the program.
class PlayingCard {
 public:
  PlayingCard() {
    platform::CoInitialize(nullptr);
    sim::DeviceConfig card;
    card.friendlyName = u"Bench Card";
    sim::Install({card});
    EnumerateTuners(devices_.list);
    tuner_ = std::make_unique<TDSTVTuner>();
    tuner_->SetDevice(devices_.Moniker(0));
    playing_ = tuner_->Play();
  }
  ~PlayingCard() {
    tuner_.reset();
    devices_.Clear();
    sim::Uninstall();
    platform::CoUninitialize();
  }
  PlayingCard(const PlayingCard&) = delete;
  PlayingCard& operator=(const PlayingCard&) = delete;

  bool playing() const { return playing_; }
  TDSTVTuner& tuner() { return *tuner_; }
  sim::Card& card() { return *sim::Cards().front(); }

 private:
  OwnedDeviceList devices_;
  std::unique_ptr<TDSTVTuner> tuner_;
  bool playing_ = false;
};
