/*
 * Keeps the items and their text index in step: Count() before the push is the new item's
 * position.
 */
#include "tuner/string_list.h"

int TStringList::IndexOf(const std::string& text) const { return index_.Find(text); }

void TStringList::AddObject(const std::string& text, TDeviceEntry* entry) {
  index_.Add(text, Count());
  items_.push_back({text, entry});
}
