#include "app/unit1.h"

#include <QEvent>
#include <exception>

#include "app/application.h"
#include "app/busy_cursor.h"
#include "app/combo_box_strings.h"
#include "app/decimal_separator.h"
#include "display/frequency_text.h"
#include "form/form1_steps.h"
#include "tuner/device_list.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent), FDecimalSeparator(DecimalSeparator(locale())) {
  CreateControls();
  ConnectEvents();
  Run(&TForm1::FormCreate, this);
}

// The device entries are kept while the window lives and freed with it, after the component
// has let go of its own moniker, so that nothing is left at exit.
TForm1::~TForm1() {
  FTuner.reset();
  for (int i = 0; i < lbTuners->count(); ++i) delete DeviceEntryAt(*lbTuners, i);
  lbTuners->clear();
}

void TForm1::ConnectEvents() {
  connect(lbTuners, &QComboBox::activated, this,
          [this] { Run(&TForm1::lbTunersChange, lbTuners); });
  connect(Button1, &QPushButton::clicked, this, [this] { Run(&TForm1::Button1Click, Button1); });
  connect(Button4, &QPushButton::clicked, this, [this] { Run(&TForm1::Button4Click, Button4); });
  connect(tbVolume, &TTrackBar::Change, this, [this] { Run(&TForm1::tbVolumeChange, tbVolume); });
  connect(Button2, &QPushButton::clicked, this, [this] { Run(&TForm1::Button2Click, Button2); });
  connect(Button3, &QPushButton::clicked, this, [this] { Run(&TForm1::Button3Click, Button3); });
}

// Qt's widget code is not built to be unwound through, so an exception is caught here, where
// the handler that the control called returns, and reported like one that reaches notify().
void TForm1::Run(Handler handler, QObject* sender) {
  handlers_.Run([&] { (this->*handler)(sender); }, ReportException);
}

void TForm1::ShowFrequency(long double mhz) {
  ebFM->setText(QString::fromStdString(FrequencyText(mhz, FDecimalSeparator)));
}

void TForm1::changeEvent(QEvent* event) {
  // Only the next text shown takes the new separator; the one on screen stays.
  if (event->type() == QEvent::LocaleChange) FDecimalSeparator = DecimalSeparator(locale());
  QWidget::changeEvent(event);
}

void TForm1::FormCreate(QObject*) {
  TComboBoxStrings items(*lbTuners);
  form1::CreateTuner(FTuner, items, [this](long double mhz) { ShowFrequency(mhz); });
}

void TForm1::lbTunersChange(QObject*) {
  platform::IMoniker* moniker = nullptr;
  if (lbTuners->currentIndex() >= 0) {
    moniker = DeviceEntryAt(*lbTuners, lbTuners->currentIndex())->moniker.Get();
  }
  FTuner->SetDevice(moniker);
}

void TForm1::Button1Click(QObject*) {
  form1::Play(
      *FTuner, [this](std::int32_t level) { tbVolume->SetPosition(level); },
      [this](std::int32_t strength) { pbSignal->SetPosition(strength); });
}

void TForm1::Button4Click(QObject*) {
  FTuner->Stop();
}

void TForm1::tbVolumeChange(QObject*) {
  FTuner->SetVolume(tbVolume->Position());
}

void TForm1::Button2Click(QObject*) {
  const BusyCursor busy;
  form1::Search(*FTuner, true, [this](long double mhz) { ShowFrequency(mhz); });
}

void TForm1::Button3Click(QObject*) {
  const BusyCursor busy;
  form1::Search(*FTuner, false, [this](long double mhz) { ShowFrequency(mhz); });
}
