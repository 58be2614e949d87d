#pragma once

#include <QComboBox>
#include <string>

#include "form/device_list_strings.h"
#include "tuner/device_list.h"

// The item list of a drop-down as EnumerateTuners fills it: each item's text with its device
// entry as item data. Adding keeps the selection as it was, so a list that had none still has
// none afterwards.
class TComboBoxStrings : public form1::DeviceListStrings {
 public:
  explicit TComboBoxStrings(QComboBox& comboBox);

 private:
  int AddItem(const std::string& text, TDeviceEntry* entry) override;

  QComboBox& comboBox_;
};

// The device entry attached to an item, or nullptr.
TDeviceEntry* DeviceEntryAt(const QComboBox& comboBox, int index);
