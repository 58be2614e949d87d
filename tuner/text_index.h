#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "tuner/text.h"

// The index of the first item of a list with a given text, letter case ignored, found in
// constant time however many items share a name.
class TextIndex {
 public:
  int Find(std::string_view text) const {
    const auto found = first_.find(FoldCase(text));
    return found == first_.end() ? -1 : found->second;
  }
  void Add(std::string_view text, int index) { first_.emplace(FoldCase(text), index); }

 private:
  std::unordered_map<std::string, int> first_;
};
