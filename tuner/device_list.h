#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"

// What a device entry carries: one counted reference to the device's moniker, for the life of
// the process.
struct TDeviceEntry {
  platform::ComPtr<platform::IMoniker> moniker;
};

// The item list that EnumerateTuners fills: texts with an attached entry, unsorted, in the
// order added.
class TStrings {
 public:
  virtual ~TStrings() = default;
  // The index of the first item whose whole text equals text, letter case ignored; -1 if none.
  virtual int IndexOf(const std::string& text) const = 0;
  virtual void AddObject(const std::string& text, TDeviceEntry* entry) = 0;
};

// Fills list with one entry per video-input capture device, under names made unique.
void EnumerateTuners(TStrings& list);

// The text under which a device whose name cannot be read is listed.
inline constexpr const char* kUnnamedDevice = "Unnamed device";
