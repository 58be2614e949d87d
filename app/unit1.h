#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "app/combo_box.h"
#include "app/handler_guard.h"
#include "app/progress_bar.h"
#include "app/track_bar.h"
#include "tuner/tdstvtuner.h"

// The main window: the device list, Play and Stop, the two search buttons, the volume slider,
// the frequency box and the signal bar, each user action handled by one of its handlers.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QLabel* Label1;
  TComboBox* lbTuners;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  TTrackBar* tbVolume;
  QLabel* Label2;
  QLineEdit* ebFM;
  QLabel* Label3;
  TProgressBar* pbSignal;
  QPushButton* Button3;

  // The window's component, for tests that look at it; the handlers are what changes it.
  const TDSTVTuner* Tuner() const { return FTuner.get(); }

  void FormCreate(QObject* Sender);
  void lbTunersChange(QObject* Sender);
  void Button1Click(QObject* Sender);
  void Button4Click(QObject* Sender);
  void tbVolumeChange(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Button3Click(QObject* Sender);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  using Handler = void (TForm1::*)(QObject*);

  void CreateControls();  // unit1_layout.cpp
  void ConnectEvents();
  void Run(Handler handler, QObject* sender);
  void ShowFrequency(long double mhz);

  std::unique_ptr<TDSTVTuner> FTuner;
  std::string FDecimalSeparator;
  HandlerGuard handlers_;
};
