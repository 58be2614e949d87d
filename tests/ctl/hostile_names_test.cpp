#include <gtest/gtest.h>

#include "ctl_fixture.h"
#include "json_reader.h"
#include "platform/text/utf.h"

// Device names and arguments are data. Whatever they hold, every plain entry stays one line of
// well-formed UTF-8 that shows each control character and line end as an escape, two names
// never show alike, and every JSON document is well-formed UTF-8 and valid JSON that gives
// the text back.
namespace {

class HostileNamesTest : public CtlTest {
 protected:
  static bool WellFormed(const std::string& text) { return platform::ValidUtf8(text) == text; }

  static std::string NoDevice(const std::string& name) {
    return "no device named \"" + name + "\" (see tvfm-ctl list)";
  }
};

TEST_F(HostileNamesTest, EveryOutputShowsANameOnOneLineAndJsonGivesItExactly) {
  const struct {
    std::u16string name;
    std::string shown;
  } cases[] = {
      {u"A\\tB", "A\\\\tB"},  // a backslash, then a t: not the tab of the next case
      {u"A\tB", "A\\tB"},
      {u"A\nB\rC\vD", "A\\nB\\x0DC\\x0BD"},
      {u"A\x1B[2JB\x7F", "A\\x1B[2JB\\x7F"},
      {u"A\u0085B\u009BC", "A\\u0085B\\u009BC"},  // NEXT LINE, and the C1 control sequence start
      {u"A\u2028B\u2029C", "A\\u2028B\\u2029C"},
      // Format characters: invisible (ZERO WIDTH SPACE, SOFT HYPHEN, the byte order mark), or
      // reordering the rest of the line (RIGHT-TO-LEFT OVERRIDE), or above U+FFFF (a tag).
      {u"Card\u200B", "Card\\u200B"},
      {u"\u00ADA\uFEFFB", "\\u00ADA\\uFEFFB"},
      {u"A\u202EB\u202CC", "A\\u202EB\\u202CC"},
      {u"A\U000E0041B", "A\\U000E0041B"},
      {u"%s%n \"\u00C4\U0001F4FB\"", "%s%n \"\xC3\x84\xF0\x9F\x93\xBB\""},
  };
  for (const auto& c : cases) {
    const std::string utf8 = platform::Utf8FromUtf16(c.name);
    SCOPED_TRACE(c.shown);
    const Result plain = Ctl({"list", "select"}, {Tuner(c.name)});
    EXPECT_EQ(plain.out, "0\t" + c.shown + "\t-\tsim\ndevice: 0\t" + c.shown + "\n");

    const Result json = Ctl({"--json", "list", "select"}, {Tuner(c.name)});
    ASSERT_TRUE(WellFormed(json.out));
    const JsonValue doc = ParseJson(json.out);
    EXPECT_EQ(doc["results"][0]["devices"][0]["name"].text, utf8);
    EXPECT_EQ(doc["results"][1]["name"].text, utf8);

    const Result missing = Ctl({"--json", "-d", utf8 + "?", "select"}, {Tuner(u"Card")});
    EXPECT_EQ(missing.err, "tvfm-ctl: " + NoDevice(c.shown + "?") + "\n");
    ASSERT_TRUE(WellFormed(missing.out));
    EXPECT_EQ(ParseJson(missing.out)["error"]["message"].text, NoDevice(utf8 + "?"));
  }
}

// Bytes that are not UTF-8 (an argument, a card's name from its driver) show byte by byte in
// the plain output and as U+FFFD, one per maximal ill-formed subpart, in JSON.
TEST_F(HostileNamesTest, BytesThatAreNotUtf8ShowAsEscapesAndReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string bytes, shown, json;
  } cases[] = {
      {"\xFF", "\\xFF", fffd},
      {"AB\xC0\x80"
       "CD",
       "AB\\xC0\\x80CD", "AB" + fffd + fffd + "CD"},            // an overlong NUL
      {"\xE0\x80\x8A", "\\xE0\\x80\\x8A", fffd + fffd + fffd},  // an overlong newline
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", fffd + fffd + fffd},  // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", fffd + fffd + fffd + fffd},
      {"\xC2\x9B"
       "2J",
       "\\u009B2J",
       "\xC2\x9B"
       "2J"},  // well-formed, but a control
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const Result result = Ctl({"--json", "-d", c.bytes, "select"}, {Tuner(u"Card")});
    EXPECT_EQ(result.err, "tvfm-ctl: " + NoDevice(c.shown) + "\n");
    ASSERT_TRUE(WellFormed(result.out));
    EXPECT_EQ(ParseJson(result.out)["error"]["message"].text, NoDevice(c.json));
  }
}

}  // namespace
