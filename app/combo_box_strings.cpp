#include "app/combo_box_strings.h"

#include <QVariant>

TComboBoxStrings::TComboBoxStrings(QComboBox& comboBox) : comboBox_(comboBox) {
  for (int i = 0; i < comboBox_.count(); ++i) Index(comboBox_.itemText(i).toStdString(), i);
}

int TComboBoxStrings::AddItem(const std::string& text, TDeviceEntry* entry) {
  const int selected = comboBox_.currentIndex();
  const int index = comboBox_.count();
  // A non-editable QComboBox selects its first item by itself; that is no choice of the user.
  comboBox_.addItem(QString::fromStdString(text), QVariant::fromValue(static_cast<void*>(entry)));
  comboBox_.setCurrentIndex(selected);
  return index;
}

TDeviceEntry* DeviceEntryAt(const QComboBox& comboBox, int index) {
  return static_cast<TDeviceEntry*>(comboBox.itemData(index).value<void*>());
}
