#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include "form_fixture.h"
#include "platform/sim/sim_syntax.h"

namespace {

class DeviceListKeysTest : public FormTest {};

// Opened while nothing is selected, as at every start, the list highlights nothing, and the
// first Down highlights its first entry: Down and Return pick the first device.
TEST_F(DeviceListKeysTest, DownAndReturnInTheOpenedListPickTheFirstDevice) {
  Install(sim::DefaultCards());
  TForm1& form = CreateForm();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  form.lbTuners->setFocus();

  form.lbTuners->showPopup();
  QAbstractItemView* list = form.lbTuners->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QCoreApplication::processEvents();
  EXPECT_FALSE(list->currentIndex().isValid()) << "highlighted row " << list->currentIndex().row();

  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex().row(), 0);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(form.lbTuners->currentIndex(), 0);
  EXPECT_EQ(form.Tuner()->DeviceName(), "Sim TV Card");
}

}  // namespace
