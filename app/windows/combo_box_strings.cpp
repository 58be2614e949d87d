/*
 * Ties each list item to its device entry through the item data, so that an index leads back to
 * the entry.
 */
#include "app/windows/combo_box_strings.h"

#include "platform/windows/wide_text.h"

int TComboBoxStrings::AddItem(const std::string& text, TDeviceEntry* entry) {
  const std::wstring wide = WideFromUtf8(text);
  const LRESULT index =
      SendMessageW(comboBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  SendMessageW(comboBox_, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(entry));
  entries_.push_back(entry);
  return static_cast<int>(index);
}

TDeviceEntry* DeviceEntryAt(HWND comboBox, int index) {
  const LRESULT data = SendMessageW(comboBox, CB_GETITEMDATA, index, 0);
  // An index without an item answers CB_ERR, -1, which must not pass for a pointer.
  return data == CB_ERR ? nullptr : reinterpret_cast<TDeviceEntry*>(data);
}
