// The window as designed: its settings and its controls, in the order in which they are made
// (which is also the tab order of those that take the focus).
#include <windows.h>
// commctrl.h needs windows.h before it
#include <commctrl.h>

#include "platform/windows/app/caption_fit.h"
#include "platform/windows/app/control_ids.h"
#include "platform/windows/app/unit1.h"
#include "tuner/volume_levels.h"

namespace {

constexpr int kBorderWidth = 4;  // between the frame and the controls, on every side
constexpr int kLeft = 336;
constexpr int kTop = 162;
constexpr int kTunersHeight = 21;
constexpr int kItemHeight = 13;

struct Design {
  int left, top, width, height;
};

}  // namespace

void TForm1::CreateControls() {
  const auto make = [this](const wchar_t* windowClass, const wchar_t* caption, DWORD style,
                           DWORD exStyle, int id, Design at) {
    HWND control =
        CreateWindowExW(exStyle, windowClass, caption, WS_CHILD | WS_VISIBLE | style,
                        at.left + kBorderWidth, at.top + kBorderWidth, at.width, at.height, handle_,
                        reinterpret_cast<HMENU>(INT_PTR{id}), instance_, nullptr);
    return control;
  };
  const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
  const DWORD label = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  Label1 = make(L"STATIC", L"TV Tuners:", label, 0, kLabel1, {0, 5, 53, 13});
  Label2 = make(L"STATIC", L"FM:", label, 0, kLabel2, {0, 32, 18, 13});
  Label3 = make(L"STATIC", L"Volume", label, 0, kLabel3, {0, 64, 35, 13});
  // A drop-down list's height includes its list, up to eight items shown.
  lbTuners = make(WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, kTuners,
                  {64, 0, 289, kTunersHeight + 8 * kItemHeight});
  Button1 = make(L"BUTTON", L"Play", button, 0, kButton1, {128, 31, 57, 25});
  Button2 = make(L"BUTTON", L">>", button, 0, kButton2, {312, 32, 41, 25});
  Button4 = make(L"BUTTON", L"Stop", button, 0, kButton4, {192, 31, 65, 25});
  tbVolume = make(TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0, kVolume,
                  {64, 61, 289, 25});
  SendMessageW(tbVolume, TBM_SETRANGE, FALSE, MAKELPARAM(0, kTopVolumeLevel));
  SendMessageW(tbVolume, TBM_SETPOS, TRUE, 0);
  ebFM = make(L"EDIT", L"", WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kFrequency,
              {64, 32, 57, 21});
  pbSignal = make(PROGRESS_CLASSW, L"", 0, 0, kSignal, {72, 88, 273, 16});
  SendMessageW(pbSignal, PBM_SETRANGE32, 0, 3);
  SendMessageW(pbSignal, PBM_SETPOS, 0, 0);
  Button3 = make(L"BUTTON", L"<<", button, 0, kButton3, {272, 32, 41, 25});

  // Every control takes the window's font.
  font_ = CreateFittingFont({Label1, Label2, Label3, Button1, Button2, Button4, Button3});
  for (HWND control = GetWindow(handle_, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  // The font sets the list's heights; the design gives them: 13-pixel items, 21 pixels closed.
  // The frame around the selection field differs between systems: the field grows until the
  // whole is as high as designed.
  SendMessageW(lbTuners, CB_SETITEMHEIGHT, 0, kItemHeight);
  for (int field = kItemHeight / 2; field <= kTunersHeight; ++field) {
    SendMessageW(lbTuners, CB_SETITEMHEIGHT, WPARAM(-1), field);
    RECT closed;
    GetWindowRect(lbTuners, &closed);
    if (closed.bottom - closed.top >= kTunersHeight) break;
  }
}
