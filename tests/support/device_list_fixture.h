#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tuner/string_list.h"

// A device list whose entries a test frees at its end, so that the live object count can be
// checked. (The program keeps its entries for the life of the process.)
struct OwnedDeviceList {
  TStringList list;
  ~OwnedDeviceList() {
    for (const auto& item : list.Items()) delete item.entry;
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
