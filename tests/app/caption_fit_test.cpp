#include "app/caption_fit.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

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

}  // namespace
