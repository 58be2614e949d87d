// The window as designed (form/form1_design.h): its settings and its controls, in the order in
// which they are made.
#include <QFont>
#include <QRect>
#include <array>

#include "app/caption_fit.h"
#include "app/unit1.h"
#include "app/window_font.h"
#include "form/form1_design.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* MakeControl(QWidget* form, const form1::Control& design) {
  QWidget* control = nullptr;
  switch (design.kind) {
    case form1::Kind::Label: {
      auto* label = new QLabel(Text(design.caption), form);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      control = label;
      break;
    }
    case form1::Kind::DeviceList: {
      auto* list = new TComboBox(form);
      list->setEditable(false);
      list->setInsertPolicy(QComboBox::InsertAtBottom);
      control = list;
      break;
    }
    case form1::Kind::Button: {
      auto* button = new QPushButton(Text(design.caption), form);
      button->setAutoDefault(false);
      control = button;
      break;
    }
    case form1::Kind::Slider: {
      auto* slider = new TTrackBar(form);
      slider->setRange(design.range.minimum, design.range.maximum);
      slider->setValue(0);
      control = slider;
      break;
    }
    case form1::Kind::FrequencyBox: {
      auto* box = new QLineEdit(form);
      box->setReadOnly(true);
      control = box;
      break;
    }
    case form1::Kind::SignalBar: {
      auto* bar = new TProgressBar(form);
      bar->setRange(design.range.minimum, design.range.maximum);
      bar->SetPosition(0);
      bar->setTextVisible(false);
      control = bar;
      break;
    }
  }
  control->setObjectName(Text(design.name));
  // Positions are given inside the border, as designed.
  const form1::Rect& at = design.designed;
  control->setGeometry(QRect(at.left, at.top, at.width, at.height)
                           .translated(form1::kBorderWidth, form1::kBorderWidth));
  return control;
}

}  // namespace

void TForm1::CreateControls() {
  setObjectName(Text(form1::kObjectName));
  setWindowTitle(Text(form1::kTitle));
  // FitCaptions below narrows the window's font the little that a stand-in face is too wide.
  setFont(WindowFont());

  std::array<QWidget*, form1::kControls.size()> controls{};
  std::vector<QWidget*> captioned;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    controls[i] = MakeControl(this, form1::kControls[i]);
    if (!form1::kControls[i].caption.empty()) captioned.push_back(controls[i]);
  }
  const auto made = [&controls](std::string_view name) { return controls[form1::IndexOf(name)]; };
  Label1 = static_cast<QLabel*>(made("Label1"));
  Label2 = static_cast<QLabel*>(made("Label2"));
  Label3 = static_cast<QLabel*>(made("Label3"));
  lbTuners = static_cast<TComboBox*>(made("lbTuners"));
  Button1 = static_cast<QPushButton*>(made("Button1"));
  Button2 = static_cast<QPushButton*>(made("Button2"));
  Button4 = static_cast<QPushButton*>(made("Button4"));
  tbVolume = static_cast<TTrackBar*>(made("tbVolume"));
  ebFM = static_cast<QLineEdit*>(made("ebFM"));
  pbSignal = static_cast<TProgressBar*>(made("pbSignal"));
  Button3 = static_cast<QPushButton*>(made("Button3"));

  FitCaptions(*this, captioned);

  // A label is its control's buddy, which assistive technology reads as the control's label;
  // the captions have no mnemonic, so the buddy changes nothing else.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form1::Control& design = form1::kControls[i];
    if (design.kind == form1::Kind::Label) {
      static_cast<QLabel*>(controls[i])->setBuddy(made(design.names));
    } else {
      controls[i]->setAccessibleName(Text(form1::AccessibleName(design)));
    }
  }

  for (std::size_t i = 1; i < form1::kTabOrder.size(); ++i) {
    QWidget::setTabOrder(made(form1::kTabOrder[i - 1]), made(form1::kTabOrder[i]));
  }

  // The window fits its controls plus the border, and keeps that size: a drag of its frame
  // does not resize it.
  QRect extent;
  for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    extent |= control->geometry();
  }
  setFixedSize(extent.right() + 1 + form1::kBorderWidth, extent.bottom() + 1 + form1::kBorderWidth);
  move(form1::kLeft, form1::kTop);
}
