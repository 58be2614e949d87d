#include "app/caption_fit.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "form/caption_stretch.h"
#include "form_fixture.h"

namespace {

class CaptionFitTest : public FormTest {
 protected:
  static std::vector<QWidget*> Captioned(TForm1& form) {
    return {form.Label1,  form.Label2,  form.Label3, form.Button1,
            form.Button2, form.Button4, form.Button3};
  }

  // Measures each caption with the font that its control draws with.
  static void ExpectEveryCaptionFits(TForm1& form) {
    for (QWidget* control : Captioned(form)) {
      const QString caption = CaptionOf(*control);
      const int width = QFontMetrics(control->font()).horizontalAdvance(caption);
      EXPECT_LE(width, CaptionRoom(*control))
          << caption.toStdString() << " in " << QFontInfo(control->font()).family().toStdString()
          << " at stretch " << control->font().stretch();
    }
  }
};

TEST_F(CaptionFitTest, EveryCaptionFitsItsControlInTheFaceInUse) {
  TForm1& form = CreateForm();
  EXPECT_EQ(CaptionRoom(*form.Label3), 35);   // a label has its whole width
  EXPECT_LT(CaptionRoom(*form.Button1), 57);  // a button's frame takes its part
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFitTest, AWiderFaceIsNarrowedUntilEveryCaptionFits) {
  TForm1& form = CreateForm();
  QFont wide(QStringLiteral("DejaVu Sans"));  // "Volume" takes 41 px at 11 px in it
  wide.setPixelSize(11);
  form.setFont(wide);
  FitCaptions(form, Captioned(form));
  EXPECT_LT(form.font().stretch(), 100);
  EXPECT_EQ(form.font().pixelSize(), 11);
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFitTest, AFaceThatFitsIsLeftAsItIs) {
  TForm1& form = CreateForm();
  QFont small = form.font();
  small.setPixelSize(6);
  form.setFont(small);
  FitCaptions(form, Captioned(form));
  EXPECT_EQ(form.font().stretch(), 100);
}

// The rule that both windows narrow their font by: the widest stretch that fits, a percent at a
// time, never below 75 %; each stretch is tried once, from the face's own width down.
TEST(CaptionStretchTest, TakesTheWidestStretchThatFitsDownTo75Percent) {
  struct Case {
    int widestThatFits;  // and every stretch below it
    int expected;
  };
  for (const Case c :
       {Case{100, 100}, Case{99, 99}, Case{90, 90}, Case{75, 75}, Case{74, 75}, Case{0, 75}}) {
    std::vector<int> tried;
    const int stretch = form1::CaptionStretch([&](int s) {
      tried.push_back(s);
      return s <= c.widestThatFits;
    });
    EXPECT_EQ(stretch, c.expected) << c.widestThatFits;
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), 100);
    for (std::size_t i = 1; i < tried.size(); ++i) EXPECT_EQ(tried[i], tried[i - 1] - 1);
  }
}

}  // namespace
