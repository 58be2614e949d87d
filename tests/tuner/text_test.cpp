#include "tuner/text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTest, WideNamesBecomeUtf8AndBack) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"Sim TV Card", "Sim TV Card"},
      {u"Fernseher \u00C4\u00D6", "Fernseher \xC3\x84\xC3\x96"},
      {u"\U0001F4FB radio", "\xF0\x9F\x93\xBB radio"},
  };
  for (const auto& [wide, narrow] : cases) {
    EXPECT_EQ(NarrowFromWide(wide), narrow);
    EXPECT_EQ(WideFromNarrow(narrow), wide);
  }
  EXPECT_EQ(NarrowFromWide(u"\xDC00x\xD800"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(TextTest, ComparisonIgnoresLetterCaseOverTheWholeText) {
  EXPECT_TRUE(SameTextIgnoringCase("Sim TV Card", "sim tv CARD"));
  EXPECT_TRUE(SameTextIgnoringCase("\xC3\x84rger", "\xC3\xA4RGER"));  // Ärger, äRGER
  EXPECT_TRUE(SameTextIgnoringCase("", ""));
  EXPECT_FALSE(SameTextIgnoringCase("A", "AB"));
  EXPECT_FALSE(SameTextIgnoringCase("AB", "A"));
  EXPECT_FALSE(SameTextIgnoringCase("A-1", "A-2"));
}

}  // namespace
