/*
 * Puts simulated cards under a PlatformTest and supplies ready-made configurations for them.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "platform_fixture.h"

// A test on simulated cards: the given cards installed, and taken away again at the end.
class SimTest : public PlatformTest {
 protected:
  // The cards go first, because the base then compares the number of live platform objects with
  // that at the start.
  void TearDown() override {
    sim::Uninstall();
    PlatformTest::TearDown();
  }

  void Install(std::vector<sim::DeviceConfig> devices) { sim::Install(std::move(devices)); }

 public:
  // Public so that helpers outside the fixture can build configurations too.
  static sim::DeviceConfig Tuner(std::u16string name, std::vector<sim::Station> stations = {},
                                 int volume = -1000) {
    sim::DeviceConfig config;
    config.friendlyName = std::move(name);
    config.stations = std::move(stations);
    config.volume = volume;
    return config;
  }
  static sim::DeviceConfig Camera(std::u16string name) {
    sim::DeviceConfig config = Tuner(std::move(name));
    config.hasTuner = false;
    return config;
  }
};
