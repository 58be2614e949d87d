/*
 * Checks the window as CreateForm hands it over: where each control sits, what it shows and how it
 * is set, and the order in which Tab visits the controls. Each test makes its own window and only
 * reads it, without a click or a key. Positions are kept in the design's own coordinates, inside
 * the border, and shifted only when compared.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <string>

#include "form_fixture.h"

namespace {

class FormLayoutTest : public FormTest {};

TEST_F(FormLayoutTest, PlacesEveryControlInsideTheBorderAsDesigned) {
  TForm1& form = CreateForm();
  struct Placement {
    QWidget* control;
    const char* name;
    QRect designed;  // within the 4-pixel border
  };
  // The extremes of this table give the window its size: lbTuners ends at 64 + 289 = 353 and
  // pbSignal at 88 + 16 = 104, and 4 pixels on each side make 361 x 112.
  const Placement placements[] = {
      {form.Label1, "Label1", {0, 5, 53, 13}},      {form.Label2, "Label2", {0, 32, 18, 13}},
      {form.Label3, "Label3", {0, 64, 35, 13}},     {form.lbTuners, "lbTuners", {64, 0, 289, 21}},
      {form.Button1, "Button1", {128, 31, 57, 25}}, {form.Button2, "Button2", {312, 32, 41, 25}},
      {form.Button4, "Button4", {192, 31, 65, 25}}, {form.tbVolume, "tbVolume", {64, 61, 289, 25}},
      {form.ebFM, "ebFM", {64, 32, 57, 21}},        {form.pbSignal, "pbSignal", {72, 88, 273, 16}},
      {form.Button3, "Button3", {272, 32, 41, 25}},
  };
  for (const Placement& p : placements) {
    EXPECT_EQ(p.control->objectName().toStdString(), p.name);
    // translated moves the rectangle and keeps its size: Label1 is expected at (4, 9), still 53 x
    // 13.
    EXPECT_EQ(p.control->geometry(), p.designed.translated(4, 4)) << p.name;
    // geometry is relative to the parent, so the numbers above mean a place in the window only if
    // the window is the parent.
    EXPECT_EQ(p.control->parentWidget(), &form) << p.name;
  }
  // One for each row above, so a control added without a row fails here. Widgets inside a control,
  // such as a combo box's list, are not direct children and do not count.
  EXPECT_EQ(form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 11);

  // The controls cover 353 x 104 pixels; the window fits them and the border, and keeps it.
  EXPECT_EQ(form.size(), QSize(361, 112));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.pos(), QPoint(336, 162));
  EXPECT_EQ(form.windowTitle().toStdString(), "Form1");
  // family gives the name asked for, so this holds also where the font is not installed.
  EXPECT_EQ(form.font().family().toStdString(), "MS Sans Serif");
  EXPECT_EQ(form.font().pixelSize(), 11);
  EXPECT_EQ(form.ebFM->font().pixelSize(), 11);
}

TEST_F(FormLayoutTest, HasTheDesignedCaptionsAndSettings) {
  TForm1& form = CreateForm();
  EXPECT_EQ(form.Label1->text().toStdString(), "TV Tuners:");
  EXPECT_EQ(form.Label2->text().toStdString(), "FM:");
  EXPECT_EQ(form.Label3->text().toStdString(), "Volume");
  EXPECT_EQ(form.Button1->text().toStdString(), "Play");
  EXPECT_EQ(form.Button2->text().toStdString(), ">>");
  EXPECT_EQ(form.Button3->text().toStdString(), "<<");
  EXPECT_EQ(form.Button4->text().toStdString(), "Stop");

  EXPECT_FALSE(form.lbTuners->isEditable());
  EXPECT_EQ(form.lbTuners->count(), 0);
  EXPECT_EQ(form.lbTuners->currentIndex(), -1);
  EXPECT_TRUE(form.ebFM->isReadOnly());
  EXPECT_EQ(form.ebFM->text().toStdString(), "103.40");
  EXPECT_EQ(form.tbVolume->minimum(), 0);
  EXPECT_EQ(form.tbVolume->maximum(), 16);
  EXPECT_EQ(form.tbVolume->Position(), 0);
  EXPECT_EQ(form.tbVolume->orientation(), Qt::Horizontal);
  EXPECT_EQ(form.pbSignal->minimum(), 0);
  EXPECT_EQ(form.pbSignal->maximum(), 3);
  EXPECT_EQ(form.pbSignal->value(), 0);
}

TEST_F(FormLayoutTest, TabsThroughTheControlsInTheDesignedOrder) {
  TForm1& form = CreateForm();
  const std::vector<QWidget*> ordered = {form.lbTuners, form.Button1, form.Button2,  form.Button4,
                                         form.tbVolume, form.ebFM,    form.pbSignal, form.Button3};
  std::vector<QWidget*> chain;
  QWidget* w = form.lbTuners;
  // The focus chain is a ring that also holds widgets Tab does not stop at. One full turn from
  // lbTuners, keeping only the listed controls, gives their order.
  do {
    if (std::find(ordered.begin(), ordered.end(), w) != ordered.end()) chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w != form.lbTuners);
  EXPECT_EQ(chain, ordered);
  for (QLabel* label : {form.Label1, form.Label2, form.Label3}) {
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
  }
}

}  // namespace
