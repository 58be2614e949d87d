/*
 * Checks that device names convert between UTF-16 and UTF-8 without loss and that case folding
 * makes names comparable.
 */
#include "tuner/text.h"

#include <gtest/gtest.h>

#include "platform/text/utf.h"

namespace {

TEST(TextTest, WideNamesBecomeUtf8AndBack) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"Sim TV Card", "Sim TV Card"},
      {u"Fernseher \u00C4\u00D6", "Fernseher \xC3\x84\xC3\x96"},
      {u"\U0001F4FB radio", "\xF0\x9F\x93\xBB radio"},
  };
  for (const auto& [wide, narrow] : cases) {
    EXPECT_EQ(NarrowFromWide(wide), narrow);
    EXPECT_EQ(platform::Utf16FromUtf8(narrow), wide);
  }
  // Each unpaired surrogate becomes U+FFFD, the bytes EF BF BD, and the x between them survives.
  EXPECT_EQ(NarrowFromWide(u"\xDC00x\xD800"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(TextTest, FoldingMakesTextsThatDifferOnlyInLetterCaseEqual) {
  EXPECT_EQ(FoldCase("Sim TV Card"), FoldCase("sim tv CARD"));
  // Folding has to reach beyond ASCII: C3 84 and C3 A4 are one letter in two cases.
  EXPECT_EQ(FoldCase("\xC3\x84rger"), FoldCase("\xC3\xA4RGER"));  // Ärger, äRGER
  EXPECT_EQ(FoldCase(""), "");
  EXPECT_NE(FoldCase("A"), FoldCase("AB"));
  EXPECT_NE(FoldCase("A-1"), FoldCase("A-2"));
}

}  // namespace
