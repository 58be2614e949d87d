#include "app/combo_box_strings.h"

#include <QVariant>

#include "tuner/text.h"

int TComboBoxStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < comboBox_.count(); ++i) {
    if (SameTextIgnoringCase(comboBox_.itemText(i).toStdString(), text)) return i;
  }
  return -1;
}

void TComboBoxStrings::AddObject(const std::string& text, TDeviceEntry* entry) {
  const int selected = comboBox_.currentIndex();
  // A non-editable QComboBox selects its first item by itself; that is no choice of the user.
  comboBox_.addItem(QString::fromStdString(text), QVariant::fromValue(static_cast<void*>(entry)));
  comboBox_.setCurrentIndex(selected);
}

TDeviceEntry* DeviceEntryAt(const QComboBox& comboBox, int index) {
  return static_cast<TDeviceEntry*>(comboBox.itemData(index).value<void*>());
}
