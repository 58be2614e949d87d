// The window as designed (form/form1_design.h): its settings and its controls, made in the
// design's order, the labels first, which screen readers follow among the window's children.
// Each control answers its name for assistive technology itself (accessible_name.h), so that
// no control needs its label just before it.
#include <windows.h>
// commctrl.h needs windows.h before it
#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/windows/accessible_name.h"
#include "app/windows/caption_fit.h"
#include "app/windows/control_ids.h"
#include "app/windows/unit1.h"
#include "form/form1_design.h"

namespace {

constexpr int kItemHeight = 13;
constexpr int kShownItems = 8;
constexpr int kTunersHeight = form1::ControlNamed("lbTuners").designed.height;

struct WindowKind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD exStyle;
};

WindowKind KindOf(form1::Kind kind) {
  switch (kind) {
    case form1::Kind::Label:
      return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case form1::Kind::DeviceList:
      return {WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case form1::Kind::Button:
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case form1::Kind::Slider:
      return {TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0};
    case form1::Kind::FrequencyBox:
      return {L"EDIT", WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case form1::Kind::SignalBar:
      return {PROGRESS_CLASSW, 0, 0};
  }
  return {};
}

// The order of the windows is the order of the focus: the design's order of making gives its
// tab order.
static_assert([] {
  std::size_t next = 0;
  for (const form1::Control& control : form1::kControls) {
    if (next < form1::kTabOrder.size() && control.name == form1::kTabOrder[next]) ++next;
  }
  return next == form1::kTabOrder.size();
}());

}  // namespace

void TForm1::CreateControls() {
  std::vector<HWND> captioned;
  for (const form1::Control& design : form1::kControls) {
    const WindowKind kind = KindOf(design.kind);
    const std::wstring caption(design.caption.begin(), design.caption.end());
    const form1::Rect& at = design.designed;
    // A drop-down list's height includes its list.
    const int height =
        design.kind == form1::Kind::DeviceList ? at.height + kShownItems * kItemHeight : at.height;
    HWND control = CreateWindowExW(
        kind.exStyle, kind.windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | kind.style,
        at.left + form1::kBorderWidth, at.top + form1::kBorderWidth, at.width, height, handle_,
        reinterpret_cast<HMENU>(INT_PTR{ControlId(design.name)}), instance_, nullptr);
    if (design.kind == form1::Kind::Slider) {
      SendMessageW(control, TBM_SETRANGE, FALSE,
                   MAKELPARAM(design.range.minimum, design.range.maximum));
      SendMessageW(control, TBM_SETPOS, TRUE, 0);
    }
    if (design.kind != form1::Kind::Label) {
      const std::string_view name = form1::AccessibleName(design);
      GiveAccessibleName(control, std::wstring(name.begin(), name.end()));
    }
    if (design.kind == form1::Kind::SignalBar) {
      SendMessageW(control, PBM_SETRANGE32, design.range.minimum, design.range.maximum);
      SendMessageW(control, PBM_SETPOS, 0, 0);
    }
  }
  const auto made = [this](std::string_view name) { return GetDlgItem(handle_, ControlId(name)); };
  Label1 = made("Label1");
  Label2 = made("Label2");
  Label3 = made("Label3");
  lbTuners = made("lbTuners");
  Button1 = made("Button1");
  Button2 = made("Button2");
  Button4 = made("Button4");
  tbVolume = made("tbVolume");
  ebFM = made("ebFM");
  pbSignal = made("pbSignal");
  Button3 = made("Button3");

  // Every control takes the window's font, fitted to the captions in the design's order.
  for (const form1::Control& design : form1::kControls) {
    if (!design.caption.empty()) captioned.push_back(made(design.name));
  }
  font_ = CreateFittingFont(captioned);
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
