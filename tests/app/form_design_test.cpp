#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <string>
#include <utility>
#include <vector>

#include "app/caption_fit.h"
#include "form/form1_design.h"
#include "form_fixture.h"
#include "platform/devices/signal_levels.h"
#include "tuner/volume_levels.h"

namespace {

class FormDesignTest : public FormTest {};

// Looks at direct children only, so that widgets inside a compound control cannot match. The
// result is null when the form has no control of that name.
QWidget* Control(TForm1& form, std::string_view name) {
  return form.findChild<QWidget*>(QString::fromLatin1(name.data(), name.size()),
                                  Qt::FindDirectChildrenOnly);
}

std::string Str(std::string_view text) {
  return std::string(text);
}

// The window that the design describes, control by control, in the design's order.
TEST_F(FormDesignTest, MakesEveryControlOfTheDesignAsDescribed) {
  TForm1& form = CreateForm();
  const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // An assertion rather than an expectation, as the loop below indexes the children by the
  // design's positions.
  ASSERT_EQ(static_cast<std::size_t>(children.size()), form1::kControls.size());
  for (std::size_t i = 0; i < form1::kControls.size(); ++i) {
    const form1::Control& design = form1::kControls[i];
    const std::string name = Str(design.name);
    QWidget* control = children[static_cast<qsizetype>(i)];
    EXPECT_EQ(control->objectName().toStdString(), name) << "made in the design's order";
    const form1::Rect& at = design.designed;
    // The design's coordinates start inside the border: a control at left 0 sits at x =
    // kBorderWidth. Width and height are taken over unchanged.
    EXPECT_EQ(control->geometry(), QRect(at.left + form1::kBorderWidth,
                                         at.top + form1::kBorderWidth, at.width, at.height))
        << name;
    // CaptionOf is asked only about controls to which the design gives a caption.
    if (!design.caption.empty()) {
      EXPECT_EQ(CaptionOf(*control).toStdString(), Str(design.caption)) << name;
    }
    // The cast gives null for other kinds of control, so ranges are compared for sliders here and
    // for progress bars below.
    if (auto* slider = qobject_cast<QSlider*>(control)) {
      EXPECT_EQ(slider->minimum(), design.range.minimum);
      EXPECT_EQ(slider->maximum(), design.range.maximum);
    }
    if (auto* bar = qobject_cast<QProgressBar*>(control)) {
      EXPECT_EQ(bar->minimum(), design.range.minimum);
      EXPECT_EQ(bar->maximum(), design.range.maximum);
    }
  }
  EXPECT_EQ(form.pos(), QPoint(form1::kLeft, form1::kTop));
  EXPECT_EQ(form.windowTitle().toStdString(), Str(form1::kTitle));

  std::vector<std::string> chain;
  // Qt's focus chain is a ring through all widgets of the window, with the window itself and the
  // inner parts of controls among them. The walk starts at the first tab stop and ends when it
  // comes round to it.
  QWidget* w = Control(form, form1::kTabOrder.front());
  do {
    const std::string name = w->objectName().toStdString();
    // Keeps what the tab order lists: direct children of the form, without the labels.
    if (w->parentWidget() == &form && qobject_cast<QLabel*>(w) == nullptr) {
      chain.push_back(name);
    }
    w = w->nextInFocusChain();
  } while (w != Control(form, form1::kTabOrder.front()));
  EXPECT_EQ(chain, std::vector<std::string>(form1::kTabOrder.begin(), form1::kTabOrder.end()));
}

// The ranges are the tuner's: the slider has a position for each of the 17 volume levels
// (0 silence, 16 full volume) and the bar one for each signal strength, 0 to 3. Read from the
// window's own controls, so that a control built with another range fails here.
TEST_F(FormDesignTest, TakesTheSliderAndBarRangesFromTheTuner) {
  TForm1& form = CreateForm();
  EXPECT_EQ(form.tbVolume->minimum(), 0);
  EXPECT_EQ(form.tbVolume->maximum(), 16);
  EXPECT_EQ(static_cast<std::size_t>(form.tbVolume->maximum() - form.tbVolume->minimum() + 1),
            VolumeLevels.size());
  EXPECT_EQ(form.pbSignal->minimum(), 0);
  EXPECT_EQ(form.pbSignal->maximum(), 3);
  EXPECT_EQ(form.pbSignal->maximum(), kTopSignalLevel);
}

// What a screen reader says for each control, and which label it reads as the control's.
TEST_F(FormDesignTest, NamesEveryControlForAssistiveTechnology) {
  TForm1& form = CreateForm();
  const std::pair<QWidget*, const char*> names[] = {
      {form.lbTuners, "TV Tuners"}, {form.ebFM, "FM"},
      {form.tbVolume, "Volume"},    {form.pbSignal, "Signal strength"},
      {form.Button1, "Play"},       {form.Button4, "Stop"},
      {form.Button2, "Search up"},  {form.Button3, "Search down"},
  };
  for (const auto& [control, name] : names) {
    // The name may differ from what the control shows: Button2 shows ">>" and is read as "Search
    // up".
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr) << name;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name);
  }
  const std::pair<QLabel*, QWidget*> labels[] = {
      {form.Label1, form.lbTuners}, {form.Label2, form.ebFM}, {form.Label3, form.tbVolume}};
  for (const auto& [label, control] : labels) {
    // The buddy is what Qt derives the label relation from, so both ends are checked: the label's
    // pointer here and the control's relation below.
    EXPECT_EQ(label->buddy(), control) << label->text().toStdString();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    const auto relations = accessible->relations(QAccessible::Label);
    // Asserted first because front() needs an entry; exactly one also means that no second label
    // claims the control.
    ASSERT_EQ(relations.size(), 1) << label->text().toStdString();
    EXPECT_EQ(relations.front().first->object(), label);
  }
  // The captions stay as they are: the names are for assistive technology only.
  EXPECT_EQ(form.Button2->text().toStdString(), ">>");
  EXPECT_EQ(form.Button3->text().toStdString(), "<<");
}

}  // namespace
