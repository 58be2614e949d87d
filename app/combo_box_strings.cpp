#include "app/combo_box_strings.h"

#include <QVariant>

TComboBoxStrings::TComboBoxStrings(QComboBox& comboBox) : comboBox_(comboBox) {
  for (int i = 0; i < comboBox_.count(); ++i) index_.Add(comboBox_.itemText(i).toStdString(), i);
}

int TComboBoxStrings::IndexOf(const std::string& text) const {
  return index_.Find(text);
}

void TComboBoxStrings::AddObject(const std::string& text, TDeviceEntry* entry) {
  const int selected = comboBox_.currentIndex();
  index_.Add(text, comboBox_.count());
  // A non-editable QComboBox selects its first item by itself; that is no choice of the user.
  comboBox_.addItem(QString::fromStdString(text), QVariant::fromValue(static_cast<void*>(entry)));
  comboBox_.setCurrentIndex(selected);
}

TDeviceEntry* DeviceEntryAt(const QComboBox& comboBox, int index) {
  return static_cast<TDeviceEntry*>(comboBox.itemData(index).value<void*>());
}
