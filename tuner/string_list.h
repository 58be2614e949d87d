#pragma once

#include <string>
#include <vector>

#include "tuner/device_list.h"
#include "tuner/text_index.h"

// A plain item list, for callers without a drop-down of their own.
class TStringList : public TStrings {
 public:
  struct Item {
    std::string text;
    TDeviceEntry* entry;
  };

  int IndexOf(const std::string& text) const override;
  void AddObject(const std::string& text, TDeviceEntry* entry) override;

  const std::vector<Item>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<Item> items_;
  TextIndex index_;
};
