#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ctl {

// A JSON value, kept as its text. Strings are escaped when made, so any value written out as
// it stands is valid JSON.
class Json {
 public:
  using Members = std::vector<std::pair<std::string, Json>>;

  static Json Number(std::int64_t value);
  // A number already in JSON's form, such as a frequency's display text "104.00".
  static Json NumberText(std::string text);
  static Json String(std::string_view text);
  static Json Bool(bool value);
  static Json Null();
  static Json Array(const std::vector<Json>& items);
  static Json Object(const Members& members);

  const std::string& Text() const { return text_; }

 private:
  explicit Json(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace ctl
