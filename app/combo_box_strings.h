#pragma once

#include <QComboBox>
#include <string>

#include "tuner/device_list.h"

// The item list of a drop-down as EnumerateTuners fills it: each item's text with its device
// entry as item data. Adding keeps the selection as it was, so a list that had none still has
// none afterwards.
class TComboBoxStrings : public TStrings {
 public:
  explicit TComboBoxStrings(QComboBox& comboBox) : comboBox_(comboBox) {}

  int IndexOf(const std::string& text) const override;
  void AddObject(const std::string& text, TDeviceEntry* entry) override;

 private:
  QComboBox& comboBox_;
};

// The device entry attached to an item, or nullptr.
TDeviceEntry* DeviceEntryAt(const QComboBox& comboBox, int index);
