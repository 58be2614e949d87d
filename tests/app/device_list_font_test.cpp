#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFont>
#include <QTest>

#include "form_fixture.h"
#include "platform/sim/sim_syntax.h"

namespace {

class DeviceListFontTest : public FormTest {
 protected:
  // Opens the device list and returns the font that it shows its entries in.
  static QFont OpenedListFont(TForm1& form) {
    form.lbTuners->showPopup();
    QAbstractItemView* list = form.lbTuners->view();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    EXPECT_EQ(list->window()->font(), list->font());
    const QFont font = list->font();
    form.lbTuners->hidePopup();
    return font;
  }
};

// The opened list shows the devices in the window's font: the fitted one, and after the
// window's font changes the new one, whether the list was opened before the change or not.
TEST_F(DeviceListFontTest, TheOpenedListShowsTheWindowsFont) {
  struct Case {
    const char* name;
    bool openedBeforeTheChange;
    int changedPixelSize;  // 0: the window keeps its fitted font
  };
  const Case cases[] = {
      {"fitted font", false, 0},
      {"font changed before the list was first opened", false, 14},
      {"font changed after the list was opened", true, 14},
  };
  Install(sim::DefaultCards());
  for (const Case& c : cases) {
    TForm1& form = CreateForm();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (c.openedBeforeTheChange) OpenedListFont(form);
    if (c.changedPixelSize != 0) {
      QFont changed = form.font();
      changed.setPixelSize(c.changedPixelSize);
      form.setFont(changed);
    }
    EXPECT_EQ(OpenedListFont(form), form.font()) << c.name;
    EXPECT_EQ(form.lbTuners->font(), form.font()) << c.name;
  }
}

}  // namespace
