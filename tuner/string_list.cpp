#include "tuner/string_list.h"

#include "tuner/text.h"

int TStringList::IndexOf(const std::string& text) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (SameTextIgnoringCase(items_[i].text, text)) return static_cast<int>(i);
  }
  return -1;
}

void TStringList::AddObject(const std::string& text, TDeviceEntry* entry) {
  items_.push_back({text, entry});
}
