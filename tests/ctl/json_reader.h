#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Just enough JSON to read tvfm-ctl's document back: objects, arrays, strings with every
// escape, numbers, true, false and null. Throws std::runtime_error on anything malformed.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's value, or a number as written
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  const JsonValue& operator[](const std::string& key) const {
    const auto found = members.find(key);
    if (kind != Kind::Object || found == members.end()) throw std::runtime_error("no " + key);
    return found->second;
  }
  const JsonValue& operator[](std::size_t i) const { return items.at(i); }
};

JsonValue ParseJson(std::string_view text);
