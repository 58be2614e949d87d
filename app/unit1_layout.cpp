// The window as designed: its settings and its controls, in the order in which they are made.
#include <QFont>
#include <QRect>

#include "app/caption_fit.h"
#include "app/unit1.h"
#include "app/window_font.h"
#include "tuner/volume_levels.h"

namespace {

constexpr int kBorderWidth = 4;  // between the frame and the controls, on every side
constexpr int kLeft = 336;
constexpr int kTop = 162;

// Positions are given inside the border, as designed.
template <typename Control>
Control* Place(Control* control, const char* name, QRect designed) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(designed.translated(kBorderWidth, kBorderWidth));
  return control;
}

QLabel* MakeLabel(TForm1* form, const char* name, const char* caption, QRect designed) {
  auto* label = Place(new QLabel(QString::fromLatin1(caption), form), name, designed);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPushButton* MakeButton(TForm1* form, const char* name, const char* caption, QRect designed) {
  auto* button = Place(new QPushButton(QString::fromLatin1(caption), form), name, designed);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  // FitCaptions below narrows the window's font the little that a stand-in face is too wide.
  setFont(WindowFont());

  Label1 = MakeLabel(this, "Label1", "TV Tuners:", {0, 5, 53, 13});
  Label2 = MakeLabel(this, "Label2", "FM:", {0, 32, 18, 13});
  Label3 = MakeLabel(this, "Label3", "Volume", {0, 64, 35, 13});

  lbTuners = Place(new TComboBox(this), "lbTuners", {64, 0, 289, 21});
  lbTuners->setEditable(false);
  lbTuners->setInsertPolicy(QComboBox::InsertAtBottom);

  Button1 = MakeButton(this, "Button1", "Play", {128, 31, 57, 25});
  Button2 = MakeButton(this, "Button2", ">>", {312, 32, 41, 25});
  Button4 = MakeButton(this, "Button4", "Stop", {192, 31, 65, 25});

  tbVolume = Place(new TTrackBar(this), "tbVolume", {64, 61, 289, 25});
  tbVolume->setRange(0, kTopVolumeLevel);
  tbVolume->setValue(0);

  ebFM = Place(new QLineEdit(this), "ebFM", {64, 32, 57, 21});
  ebFM->setReadOnly(true);

  pbSignal = Place(new TProgressBar(this), "pbSignal", {72, 88, 273, 16});
  pbSignal->setRange(0, 3);
  pbSignal->SetPosition(0);
  pbSignal->setTextVisible(false);

  Button3 = MakeButton(this, "Button3", "<<", {272, 32, 41, 25});

  FitCaptions(*this, {Label1, Label2, Label3, Button1, Button2, Button4, Button3});

  QWidget::setTabOrder(lbTuners, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, Button4);
  QWidget::setTabOrder(Button4, tbVolume);
  QWidget::setTabOrder(tbVolume, ebFM);
  QWidget::setTabOrder(ebFM, pbSignal);
  QWidget::setTabOrder(pbSignal, Button3);

  // The window fits its controls plus the border, and keeps that size: a drag of its frame
  // does not resize it.
  QRect extent;
  for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    extent |= control->geometry();
  }
  setFixedSize(extent.right() + 1 + kBorderWidth, extent.bottom() + 1 + kBorderWidth);
  move(kLeft, kTop);
}
