#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "form/device_list_strings.h"
#include "tuner/device_list.h"

// The item list of a drop-down list box as EnumerateTuners fills it: each item's text with its
// device entry as item data. Adding selects nothing. The entries are also kept in `entries`,
// whose owner frees them.
class TComboBoxStrings : public form1::DeviceListStrings {
 public:
  TComboBoxStrings(HWND comboBox, std::vector<TDeviceEntry*>& entries)
      : comboBox_(comboBox), entries_(entries) {}

 private:
  int AddItem(const std::string& text, TDeviceEntry* entry) override;

  HWND comboBox_;
  std::vector<TDeviceEntry*>& entries_;
};

// The device entry attached to an item, or nullptr.
TDeviceEntry* DeviceEntryAt(HWND comboBox, int index);
