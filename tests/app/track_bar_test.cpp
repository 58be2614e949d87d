/*
 * Checks when the slider fires Change and which position a listener reads at that moment. The
 * fixture's listener appends Position to seen, so seen shows both how often Change fired and what
 * was in place then. An assignment through SetPosition has to fire only if the clamped position
 * differs from the old one, while an action of the user has to fire once in either case. The bar
 * and the record are shared by the cases of a test, so each case begins with Start.
 */
#include "app/track_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

namespace {

// A volume slider of 17 levels that notes the position at each Change.
class TrackBarTest : public ::testing::Test {
 protected:
  TrackBarTest() {
    bar.setRange(0, 16);
    QObject::connect(&bar, &TTrackBar::Change, [this] { seen.push_back(bar.Position()); });
  }

  // Puts the slider at position without a Change.
  void Start(int position) {
    bar.setValue(position);
    // Clearing comes last, so that anything setValue itself recorded is dropped.
    seen.clear();
  }

  TTrackBar bar;
  std::vector<int> seen;
};

TEST_F(TrackBarTest, AssigningClampsAndFiresOnlyOnADifference) {
  struct Case {
    int start, assigned, position;
    bool fires;
  };
  // The comparison is made after clamping: 17 assigned at 0 becomes 16 and fires, but 17 assigned
  // at 16 becomes 16 again and stays silent.
  const Case cases[] = {
      {0, 17, 16, true}, {0, -1, 0, false}, {5, -1, 0, true}, {16, 17, 16, false},
      {5, 5, 5, false},  {5, 6, 6, true},   {16, 0, 0, true},
  };
  for (const Case& c : cases) {
    Start(c.start);
    bar.SetPosition(c.assigned);
    EXPECT_EQ(bar.Position(), c.position) << c.start << " := " << c.assigned;
    EXPECT_EQ(seen, c.fires ? std::vector<int>{c.position} : std::vector<int>{})
        << c.start << " := " << c.assigned;
  }
}

// Turns the wheel by angle, in eighths of a degree; 120 is one usual notch, which moves the slider
// from 3 to 5, as far as a page key does.
void Wheel(QWidget& widget, int angle) {
  QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

// Each scroll action of the user fires once, with the new position already in place, also
// when it leaves the position where it was.
TEST_F(TrackBarTest, FiresOnEveryUserActionWithTheNewPosition) {
  struct Case {
    const char* action;
    int start;
    std::function<void(TTrackBar&)> act;
    int position;
  };
  const Case cases[] = {
      {"arrow key", 3, [](TTrackBar& b) { QTest::keyClick(&b, Qt::Key_Right); }, 4},
      {"arrow key at the end", 0, [](TTrackBar& b) { QTest::keyClick(&b, Qt::Key_Left); }, 0},
      {"page key", 3, [](TTrackBar& b) { QTest::keyClick(&b, Qt::Key_PageUp); }, 5},
      {"end key", 3, [](TTrackBar& b) { QTest::keyClick(&b, Qt::Key_End); }, 16},
      {"wheel", 3, [](TTrackBar& b) { Wheel(b, 120); }, 5},
      {"wheel at the end", 16, [](TTrackBar& b) { Wheel(b, 120); }, 16},
      {"drag", 3,
       [](TTrackBar& b) {
         // A press, a move and a release together have to give one Change, not one for each step.
         b.setSliderDown(true);
         b.setSliderPosition(7);
         b.setSliderDown(false);
       },
       7},
  };
  for (const Case& c : cases) {
    Start(c.start);
    c.act(bar);
    EXPECT_EQ(bar.Position(), c.position) << c.action;
    EXPECT_EQ(seen, std::vector<int>{c.position}) << c.action;
  }
}

}  // namespace
