#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/band.h"
#include "platform/devices/device_failures.h"
#include "platform/devices/ks_tuner.h"
#include "platform/devices/tuner_device.h"
#include "platform/graph/dshow.h"

// Simulated capture cards: what a test or TVFM_SIM describes, and what the card does meanwhile.
namespace sim {

class TestTone;

inline constexpr std::size_t kServiceNameLength = 8;
inline constexpr std::size_t kRadioTextLength = 64;
inline constexpr std::int32_t kTopProgrammeType = 31;

// What a station sends by RDS: nothing without a name.
struct StationRds {
  std::string name;       // the programme service name, up to 8 characters
  std::uint8_t type = 0;  // the programme type, 0 to 31
  std::string text;       // the radio text; empty: none sent

  friend bool operator==(const StationRds&, const StationRds&) = default;
};

struct Station {
  std::uint32_t hz;       // carrier frequency
  std::int32_t strength;  // what the tuner reports while tuned within 50 kHz of it
  std::optional<StationRds> rds = {};
};

inline constexpr std::uint32_t kStationReachHz = 50'000;

// The simulated tuner's range: the band that tvfm searches, its limits included. A simulated
// card is made to the band, so its range is the band's constants, not a copy of them.
inline constexpr std::uint32_t kLowestHz = static_cast<std::uint32_t>(kBandLowMHz * 1e6);
inline constexpr std::uint32_t kHighestHz = static_cast<std::uint32_t>(kBandHighMHz * 1e6);

struct DeviceConfig {
  // nullopt: the property bag holds no "FriendlyName".
  std::optional<std::u16string> friendlyName;
  bool bagOpens = true;  // false: BindToStorage fails
  bool hasTuner = true;  // false: a webcam, nothing upstream of its capture filter
  std::vector<Station> stations;
  std::int32_t volume = -1000;  // hundredths of a decibel
  bool rds = true;              // false: the receiver decodes no RDS (IRdsReceiver absent)

  friend bool operator==(const DeviceConfig&, const DeviceConfig&) = default;
};
inline bool operator==(const Station& a, const Station& b) {
  return a.hz == b.hz && a.strength == b.strength && a.rds == b.rds;
}

// One simulated card while it is installed: its configuration and its live state, shared by
// the moniker, the capture filter, its pins and its tuner.
struct Card {
  explicit Card(DeviceConfig c) : config(std::move(c)), volume(config.volume) {}

  DeviceConfig config;
  std::uint32_t tunerMode = platform::KSPROPERTY_TUNER_MODE_TV;
  std::uint32_t frequencyHz = 0;         // the last frequency requested
  bool tuned = true;                     // false after a request outside the range: no signal
  std::optional<std::uint32_t> takenHz;  // the last frequency that it took, none before the first
  std::int32_t volume;
  bool running = false;
  // The graph's release, and the stop that comes with it, leave the card playing.
  bool keepPlaying = false;
  // false once uninstalled, or taken away while in use: every request fails as on a card that
  // is gone. Atomic, so that a test may take the card away while a run waits on another thread.
  std::atomic<bool> present = true;
  platform::TunerSettings tuner;  // what the tuner filter keeps for the card
  // What failed on the card, which its moniker tells (IDeviceError). A simulated card fails
  // only when it is gone, or when the call log injects a fault into one of its calls.
  std::shared_ptr<platform::DeviceFailures> failures = std::make_shared<platform::DeviceFailures>();
  // The card's sound while its graph runs (test_tone.h), where the build gives it one; made
  // after present, which it reads, so that it ends first.
  std::shared_ptr<TestTone> tone;

  // The strength the tuner reports now: the station within reach of the tuned frequency,
  // in FM-radio mode only; 0 elsewhere and after a refused request.
  std::int32_t SignalStrength() const;
  // The station within reach of the tuned frequency, in FM-radio mode only; none elsewhere.
  const Station* StationInReach() const;

  // Notes a failed call of the card's (interface.method with result hr) as its failure.
  void NoteFailure(const char* iface, const char* method, platform::HRESULT hr);
  // E_DEVICE_GONE, noted, once the card is gone; S_OK while it is there.
  platform::HRESULT CheckPresent();
};

}  // namespace sim
