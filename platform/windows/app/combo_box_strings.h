#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tuner/device_list.h"
#include "tuner/text_index.h"

// The item list of a drop-down list box as EnumerateTuners fills it: each item's text with its
// device entry as item data. Adding selects nothing. The entries are also kept in `entries`,
// whose owner frees them.
class TComboBoxStrings : public TStrings {
 public:
  TComboBoxStrings(HWND comboBox, std::vector<TDeviceEntry*>& entries)
      : comboBox_(comboBox), entries_(entries) {}

  int IndexOf(const std::string& text) const override { return index_.Find(text); }
  void AddObject(const std::string& text, TDeviceEntry* entry) override;

 private:
  HWND comboBox_;
  std::vector<TDeviceEntry*>& entries_;
  TextIndex index_;
};

// The device entry attached to an item, or nullptr.
TDeviceEntry* DeviceEntryAt(HWND comboBox, int index);
