/*
 * Defines the constants and byte layouts of tuner property requests. Each request starts with the
 * same 24-byte header, so its own fields begin at offset 24. Code that reads raw request bytes
 * takes its offsets from these structs, and the assertions at the end stop the build if a changed
 * field or type would move them.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/com/guid.h"

// The Kernel Streaming tuner property set: request layouts as the drivers read them.
namespace platform {

inline constexpr std::uint32_t KSPROPERTY_TUNER_MODE = 2;
inline constexpr std::uint32_t KSPROPERTY_TUNER_FREQUENCY = 4;
inline constexpr std::uint32_t KSPROPERTY_TUNER_STATUS = 6;

inline constexpr std::uint32_t KSPROPERTY_TYPE_GET = 1;
inline constexpr std::uint32_t KSPROPERTY_TYPE_SET = 2;

inline constexpr std::uint32_t KSPROPERTY_TUNER_MODE_TV = 1;
inline constexpr std::uint32_t KSPROPERTY_TUNER_MODE_FM_RADIO = 2;

inline constexpr std::uint32_t KS_TUNER_TUNING_EXACT = 1;

// The property header, 8-byte aligned as every request that begins with it.
struct alignas(8) KSPROPERTY {
  GUID Set;
  std::uint32_t Id;
  std::uint32_t Flags;
};

// The fields end at byte 28, and the header's 8-byte alignment rounds the size up to 32.
struct KSPROPERTY_TUNER_MODE_S {
  KSPROPERTY Property;
  std::uint32_t Mode;
};

// Seven 4-byte fields after the header end at byte 52, rounded up to 56. The last 4 bytes are
// padding, yet they count in sizeof.
struct KSPROPERTY_TUNER_FREQUENCY_S {
  KSPROPERTY Property;
  std::uint32_t Frequency;  // hertz
  std::uint32_t LastFrequency;
  std::uint32_t TuningFlags;
  std::uint32_t VideoSubChannel;
  std::uint32_t AudioSubChannel;
  std::uint32_t Channel;
  std::uint32_t Country;
};

// Four 4-byte fields after the header fill 40 bytes exactly, without padding.
struct KSPROPERTY_TUNER_STATUS_S {
  KSPROPERTY Property;
  std::uint32_t CurrentFrequency;
  std::uint32_t PLLOffset;
  std::int32_t SignalStrength;
  std::uint32_t Busy;
};

static_assert(sizeof(KSPROPERTY) == 24);
static_assert(offsetof(KSPROPERTY, Set) == 0);
static_assert(offsetof(KSPROPERTY, Id) == 16);
static_assert(offsetof(KSPROPERTY, Flags) == 20);

static_assert(sizeof(KSPROPERTY_TUNER_MODE_S) == 32);
static_assert(offsetof(KSPROPERTY_TUNER_MODE_S, Mode) == 24);

static_assert(sizeof(KSPROPERTY_TUNER_FREQUENCY_S) == 56);
static_assert(offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency) == 24);
static_assert(offsetof(KSPROPERTY_TUNER_FREQUENCY_S, TuningFlags) == 32);
static_assert(offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Country) == 48);

static_assert(sizeof(KSPROPERTY_TUNER_STATUS_S) == 40);
static_assert(offsetof(KSPROPERTY_TUNER_STATUS_S, CurrentFrequency) == 24);
static_assert(offsetof(KSPROPERTY_TUNER_STATUS_S, SignalStrength) == 32);
static_assert(offsetof(KSPROPERTY_TUNER_STATUS_S, Busy) == 36);
}  // namespace platform
