#pragma once

#include <string>

#include "tuner/device_list.h"
#include "tuner/text_index.h"

namespace form1 {

// The device list's items as EnumerateTuners fills them, on either system: each added item is
// indexed by its text, letter case ignored, so that a name is looked up in constant time
// however long the list. A window's list adds the item itself (AddItem), with its device entry
// as the item's data, and selects nothing by it.
class DeviceListStrings : public TStrings {
 public:
  int IndexOf(const std::string& text) const final { return index_.Find(text); }
  void AddObject(const std::string& text, TDeviceEntry* entry) final {
    index_.Add(text, AddItem(text, entry));
  }

 protected:
  // An item that the list has already, such as one added before this object was made.
  void Index(const std::string& text, int index) { index_.Add(text, index); }

 private:
  // Adds the item to the system's list and returns its index there.
  virtual int AddItem(const std::string& text, TDeviceEntry* entry) = 0;

  TextIndex index_;
};

}  // namespace form1
