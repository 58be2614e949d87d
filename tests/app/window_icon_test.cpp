#include "app/window_icon.h"

#include <QApplication>
#include <QWindow>
#include <QtTest/QTest>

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

// Without an installed theme icon (as in a build tree), the program's own.
TEST_F(WindowIconTest, TheBuiltInIconRendersAtTheDesktopsSizes) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    const QPixmap pixmap = icon.pixmap(size);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_LE(pixmap.width(), size);
  }
}

}  // namespace
