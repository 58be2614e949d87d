#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "form_fixture.h"
#include "platform/com/object.h"

using namespace platform;
using State = TDSTVTuner::State;

namespace {

// Every handler of the window, run once to learn its platform calls and then once more for
// each of those calls with that call failing: the window's component stays in one of its
// states, keeps its frequency unless the handler searches, and nothing is left once the
// window is gone.
class HandlerFaultSweepTest : public FormTest {
 protected:
  struct Handler {
    const char* name;
    std::function<void(TForm1&)> before;
    std::function<void(TForm1&)> run;
    bool searches;
  };

  TForm1& Prepare(const Handler& handler) {
    Install({Tuner(u"Card", {{104'000'000, 3}, {103'000'000, 1}}), Camera(u"Webcam")});
    baseline_ = LiveObjects();
    TForm1& form = CreateForm();
    handler.before(form);
    Log().Clear();
    return form;
  }

  void Check(TForm1& form, const Handler& handler, const std::string& frequencyShown) {
    EXPECT_NE(form.Tuner()->CurrentState(), State::Inconsistent);
    if (!handler.searches) {
      EXPECT_EQ(form.ebFM->text().toStdString(), frequencyShown);
      EXPECT_EQ(form.Tuner()->Frequency(), 103.4L);
    }
    DestroyForm();
    EXPECT_EQ(LiveObjects(), baseline_);
  }

  long baseline_ = 0;
};

TEST_F(HandlerFaultSweepTest, NoFailingCallCorruptsTheWindowOrLeaks) {
  const auto nothing = [](TForm1&) {};
  const auto picked = [](TForm1& form) { QTest::keyClick(form.lbTuners, Qt::Key_Down); };
  const auto playing = [](TForm1& form) {
    QTest::keyClick(form.lbTuners, Qt::Key_Down);
    form.Button1->click();
  };
  const Handler handlers[] = {
      {"pick a device", nothing, [](TForm1& form) { QTest::keyClick(form.lbTuners, Qt::Key_Down); },
       false},
      {"pick another while playing", playing,
       [](TForm1& form) { QTest::keyClick(form.lbTuners, Qt::Key_Down); }, false},
      {"Play", picked, [](TForm1& form) { form.Button1->click(); }, false},
      {"Stop", playing, [](TForm1& form) { form.Button4->click(); }, false},
      {"move the slider", playing,
       [](TForm1& form) { QTest::keyClick(form.tbVolume, Qt::Key_Right); }, false},
      {">>", playing, [](TForm1& form) { form.Button2->click(); }, true},
      {"<<", playing, [](TForm1& form) { form.Button3->click(); }, true},
  };
  for (const Handler& handler : handlers) {
    SCOPED_TRACE(handler.name);
    TForm1* form = nullptr;
    std::string shown;
    SweepFaults(
        [&] {
          form = &Prepare(handler);
          shown = form->ebFM->text().toStdString();
        },
        [&] { handler.run(*form); }, [&] { Check(*form, handler, shown); });
  }
}

}  // namespace
