/*
 * Recursive descent turns one JSON text into a tree of JsonValue. ParseJson gives the text to a
 * Reader, whose Document reads a single value and accepts only white space after it. Value chooses
 * the kind by the next character and calls itself for elements and members, while String decodes
 * both keys and string values. They share at_, the offset of the next unread byte, which only
 * moves forward.
 */
#include "json_reader.h"

#include <cctype>

#include "platform/text/utf.h"

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    Space();
    if (at_ != text_.size()) Fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(what + " at offset " + std::to_string(at_));
  }
  void Space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Skips white space but leaves the character unread. Once it returns, at_ is inside the text, so
  // a caller may step over that character with a plain ++at_.
  char Peek() {
    Space();
    if (at_ >= text_.size()) Fail("unexpected end");
    return text_[at_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected ") + c);
    ++at_;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue Value() {
    JsonValue value;
    const char c = Peek();
    if (c == '{') {
      value.kind = JsonValue::Kind::Object;
      ++at_;
      if (Peek() == '}') return ++at_, value;
      // ++at_ steps over a comma and is then never zero, so the loop goes on and another key must
      // follow: {"a":1,} fails in String. A repeated key keeps its last value.
      do {
        std::string key = String();
        Expect(':');
        value.members[key] = Value();
      } while (Peek() == ',' && ++at_);
      Expect('}');
    } else if (c == '[') {
      value.kind = JsonValue::Kind::Array;
      ++at_;
      if (Peek() == ']') return ++at_, value;
      do value.items.push_back(Value());
      while (Peek() == ',' && ++at_);
      Expect(']');
    } else if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = String();
    } else if (Word("true")) {
      value.kind = JsonValue::Kind::Bool;
      value.boolean = true;
    } else if (Word("false")) {
      value.kind = JsonValue::Kind::Bool;
    } else if (Word("null")) {
    } else {
      value.kind = JsonValue::Kind::Number;
      const std::size_t start = at_;
      if (at_ < text_.size() && text_[at_] == '-') ++at_;
      while (at_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' ||
              text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-')) {
        ++at_;
      }
      value.text = std::string(text_.substr(start, at_ - start));
      // A character that starts no value leaves the run empty: in [1,] the loop wants a value
      // after the comma, finds ] and ends here.
      if (value.text.empty() || value.text == "-") Fail("not a value");
    }
    return value;
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) Fail("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return out;
      // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed, and be
      // refused as a control character.
      if (static_cast<unsigned char>(c) < 0x20) Fail("raw control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) Fail("unterminated escape");
      switch (const char e = text_[at_++]) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (at_ + 4 > text_.size()) Fail("short \\u escape");
          const unsigned code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
          at_ += 4;
          // Surrogate pairs are not joined here, so a character above U+FFFF can be read only as
          // raw UTF-8.
          if (code >= 0xD800 && code <= 0xDFFF) Fail("no surrogate \\u escapes are expected");
          platform::AppendUtf8(out, code);
          break;
        }
        default:
          Fail("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

JsonValue ParseJson(std::string_view text) {
  return Reader(text).Document();
}
