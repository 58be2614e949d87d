// The eleven controls of tvfm's window, made from the form's description in the window's font
// at the face's own width, with nothing behind them: no tuner, no device list, no caption
// fitting, no names for assistive technology. What a window of these controls costs to start,
// so that tvfm's start-up against it is what tvfm's own work adds (startup_instructions.sh).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QWidget>

#include "app/window_font.h"
#include "form/form1_design.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* Make(const form1::Control& design, QWidget* window) {
  switch (design.kind) {
    case form1::Kind::Label:
      return new QLabel(Text(design.caption), window);
    case form1::Kind::DeviceList:
      return new QComboBox(window);
    case form1::Kind::Button:
      return new QPushButton(Text(design.caption), window);
    case form1::Kind::Slider:
      return new QSlider(Qt::Horizontal, window);
    case form1::Kind::FrequencyBox:
      return new QLineEdit(window);
    case form1::Kind::SignalBar:
      return new QProgressBar(window);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFont(WindowFont());
  window.setWindowTitle(Text(form1::kTitle));
  QRect extent;  // the window's size as tvfm's: its controls and the border
  for (const form1::Control& design : form1::kControls) {
    const form1::Rect& at = design.designed;
    const QRect placed(at.left + form1::kBorderWidth, at.top + form1::kBorderWidth, at.width,
                       at.height);
    Make(design, &window)->setGeometry(placed);
    extent |= placed;
  }
  window.setFixedSize(extent.right() + 1 + form1::kBorderWidth,
                      extent.bottom() + 1 + form1::kBorderWidth);
  window.show();
  return application.exec();
}
