#pragma once

#include <string>
#include <vector>

#include "tuner/string_list.h"

// A device list that frees its entries when it goes, so that every moniker reference is
// released: tvfm-ctl's list for one run, and the lists of the tests, benchmarks and fuzzing.
// (The window keeps its entries for the life of the process.)
struct OwnedDeviceList {
  TStringList list;

  OwnedDeviceList() = default;
  OwnedDeviceList(const OwnedDeviceList&) = delete;
  OwnedDeviceList& operator=(const OwnedDeviceList&) = delete;
  ~OwnedDeviceList() { Clear(); }

  // Frees every entry and empties the list.
  void Clear() {
    for (const auto& item : list.Items()) delete item.entry;
    list = TStringList();
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& item : list.Items()) texts.push_back(item.text);
    return texts;
  }
  platform::IMoniker* Moniker(int index) const {
    return list.Items().at(index).entry->moniker.Get();
  }
};
