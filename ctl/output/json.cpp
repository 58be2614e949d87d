/*
 * Builds JSON from the inside out: each factory returns a finished value as text, and Array and
 * Object join the texts of values already made.
 */
#include "ctl/output/json.h"

#include "platform/text/text_escape.h"

namespace ctl {

Json Json::Number(std::int64_t value) {
  return Json(std::to_string(value));
}

Json Json::NumberText(std::string text) {
  // Taken unchecked and unquoted, so the caller must pass a valid JSON number.
  return Json(std::move(text));
}

Json Json::String(std::string_view text) {
  return Json(platform::JsonQuoted(text));
}

Json Json::Bool(bool value) {
  return Json(value ? "true" : "false");
}

Json Json::Null() {
  return Json("null");
}

Json Json::Array(const std::vector<Json>& items) {
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i].text_;
  return Json(text + "]");
}

Json Json::Object(const Members& members) {
  std::string text = "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    // A repeated key is written twice.
    text +=
        (i ? ", " : "") + platform::JsonQuoted(members[i].first) + ": " + members[i].second.text_;
  }
  return Json(text + "}");
}

}  // namespace ctl
