#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/call_log.h"
#include "platform/com.h"
#include "platform/object.h"
#include "platform/sim/sim.h"
#include "tuned_frequency.h"

// A test on simulated cards: COM initialised on this thread, the given cards installed, the
// call log empty and without faults. At the end every platform object must be gone.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::CoInitialize(nullptr);
    live_at_start_ = platform::LiveObjects();
    Log().SetRecording(true);
    Log().Clear();
    Log().ClearFaults();
  }
  void TearDown() override {
    Log().ClearFaults();
    sim::Uninstall();
    platform::CoUninitialize();
    EXPECT_EQ(platform::LiveObjects(), live_at_start_) << "platform objects were leaked";
  }

  static platform::CallLog& Log() { return platform::CallLog::Instance(); }

  void Install(std::vector<sim::DeviceConfig> devices) { sim::Install(std::move(devices)); }

  // The calls that tvfm itself made, as "Interface.Method(args)".
  static std::vector<std::string> TopLevelCalls() {
    std::vector<std::string> calls;
    for (const auto& record : Log().Records()) {
      if (record.depth == 0)
        calls.push_back(record.interface + "." + record.method + "(" + record.args + ")");
    }
    return calls;
  }

  // The frequencies, in hertz, that the frequency requests in the log carried.
  static std::vector<std::uint32_t> TunedFrequencies() {
    std::vector<std::uint32_t> hz;
    for (const auto& record : Log().Records()) {
      if (const auto tuned = TunedHz(record)) hz.push_back(*tuned);
    }
    return hz;
  }

  // Whether the platform itself can answer this call with S_FALSE, a success other than S_OK.
  static bool MayGiveSFalse(const platform::CallRecord& call) {
    return call.Is("IMediaControl", "Run") || call.Is("IMediaControl", "Stop") ||
           call.Is("IKsPropertySet", "Set") || call.Is("IKsPropertySet", "Get");
  }

  static int CountCalls(const std::string& iface, const std::string& method) {
    int n = 0;
    for (const auto& record : Log().Records()) n += record.Is(iface, method) ? 1 : 0;
    return n;
  }

 public:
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

 private:
  long live_at_start_ = 0;
};
