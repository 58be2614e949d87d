#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/handler_guard.h"
#include "tuner/device_list.h"
#include "tuner/tdstvtuner.h"

// The main window of standard Windows controls: the device list, Play and Stop, the two
// search buttons, the volume slider, the frequency box and the signal bar, each user action
// handled by one of its handlers.
class TForm1 {
 public:
  // Creates the window and its controls, then runs FormCreate; the window stays hidden.
  explicit TForm1(HINSTANCE instance);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return handle_; }

  HWND Label1;
  HWND lbTuners;
  HWND Button1;
  HWND Button2;
  HWND Button4;
  HWND tbVolume;
  HWND Label2;
  HWND ebFM;
  HWND Label3;
  HWND pbSignal;
  HWND Button3;

  void FormCreate(HWND Sender);
  void lbTunersChange(HWND Sender);
  void Button1Click(HWND Sender);
  void Button4Click(HWND Sender);
  void tbVolumeChange(HWND Sender);
  void Button2Click(HWND Sender);
  void Button3Click(HWND Sender);

 private:
  using Handler = void (TForm1::*)(HWND);

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();  // unit1_layout.cpp
  void Run(Handler handler, HWND sender);
  // The slider's Position: out-of-range values clamp; a change runs tbVolumeChange.
  void SetVolumePosition(int position);
  void ShowFrequency(long double mhz);

  HINSTANCE instance_;
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<TDeviceEntry*> entries_;
  std::unique_ptr<TDSTVTuner> FTuner;
  std::string FDecimalSeparator;
  HandlerGuard handlers_;
};
