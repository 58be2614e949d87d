#include "app/window_icon.h"

#include <QApplication>
#include <QImage>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdlib>

#include "form_fixture.h"

namespace {

using WindowIconTest = FormTest;

TEST_F(WindowIconTest, TheWindowGetsTvfmsIconOnceItsFirstFrameIsPainted) {
  QApplication::setWindowIcon(QIcon());
  TForm1& form = CreateForm();
  SetApplicationIconAfterFirstFrame(form);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.windowIcon().isNull()) << "set before the window was shown";

  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  // What the window system gets (_NET_WM_ICON on X11) comes from the platform window's icon.
  ASSERT_NE(form.windowHandle(), nullptr);
  EXPECT_FALSE(form.windowHandle()->icon().isNull());
  EXPECT_FALSE(form.windowIcon().pixmap(48).isNull());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  QApplication::setWindowIcon(QIcon());
}

// The share of a picture's pixels that differ in coverage from another's by more than a quarter.
double CoverageDifference(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64) {
        ++differing;
      }
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

// Without an installed theme icon (as in a build tree), the program's own: at each of the
// desktop's sizes a full square picture of the radio, drawn as the 48-pixel PNG that rsvg-convert
// rendered from the same SVG shows it (a blank, cropped or other picture fails).
TEST_F(WindowIconTest, TheBuiltInIconRendersAtTheDesktopsSizes) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage rendered_by_rsvg(QStringLiteral(TVFM_SOURCE_DIR "/data/tvfm-48.png"));
  ASSERT_EQ(rendered_by_rsvg.size(), QSize(48, 48));
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size));
    const QImage reference =
        rendered_by_rsvg.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(CoverageDifference(image, reference), 0.05);
  }
}

}  // namespace
