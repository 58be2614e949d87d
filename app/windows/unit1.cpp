/*
 * Runs the main window: it makes the controls, sizes the window to them and turns their
 * notifications into calls of the tuner. WindowProc finds the form stored with the window and
 * passes the message to Dispatch, which picks a handler by the sending control and starts it
 * through Run, so that an exception ends in a message box. The handlers work on FTuner and show
 * what it reports in the controls. CreateControls has to come before FittedSize and FormCreate,
 * which both work with the controls.
 */
#include "app/windows/unit1.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string>

#include "app/windows/application.h"
#include "app/windows/combo_box_strings.h"
#include "app/windows/control_ids.h"
#include "display/frequency_text.h"
#include "form/form1_design.h"
#include "form/form1_steps.h"
#include "tuner/device_list.h"

namespace {

constexpr const wchar_t* kClassName = L"TForm1";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's icon (resource 1), in the sizes of the title bar and of the task switcher.
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
}

// The outer size for a client area that holds the controls and the border around them.
SIZE FittedSize(HWND window) {
  RECT extent{};
  for (HWND control = GetWindow(window, GW_CHILD); control;
       control = GetWindow(control, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    wchar_t className[32];
    GetClassNameW(control, className, 32);
    // A drop-down list covers its closed height only.
    if (lstrcmpiW(className, WC_COMBOBOXW) == 0) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      GetComboBoxInfo(control, &info);
      // rcItem is the selection field in the box's own coordinates; its top is the frame's
      // thickness, counted above and below. A field from 3 to 18 gives 15 + 2 * 3 = 21.
      rect.bottom = rect.top + (info.rcItem.bottom - info.rcItem.top) + 2 * info.rcItem.top;
    }
    UnionRect(&extent, &extent, &rect);
  }
  // The controls already stand a border's width in from the left and the top, so only the right
  // and the bottom still need theirs.
  RECT outer{0, 0, extent.right + form1::kBorderWidth, extent.bottom + form1::kBorderWidth};
  AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

// Shows the wait cursor for the length of a scope; the destructor restores the earlier one also
// when an exception leaves it.
class BusyCursor {
 public:
  BusyCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~BusyCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance), FDecimalSeparator(DecimalSeparator()) {
  RegisterWindowClass(instance, &TForm1::WindowProc);
  const std::wstring title(form1::kTitle.begin(), form1::kTitle.end());
  // The size follows from the controls, once they are made.
  handle_ = CreateWindowExW(0, kClassName, title.c_str(), kStyle, form1::kLeft, form1::kTop, 369,
                            139, nullptr, nullptr, instance, this);
  CreateControls();
  const SIZE size = FittedSize(handle_);
  SetWindowPos(handle_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  Run(&TForm1::FormCreate, handle_);
}

// The device entries are kept while the window lives and freed with it, after the component
// has let go of its own moniker.
TForm1::~TForm1() {
  FTuner.reset();
  for (TDeviceEntry* entry : entries_) delete entry;
  if (IsWindow(handle_)) DestroyWindow(handle_);
  // Goes after the window, whose controls draw with the font until they are destroyed.
  DeleteObject(font_);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Needed before CreateWindowExW returns, since Dispatch hands handle_ to DefWindowProcW for
    // the messages sent during creation.
    form->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  // Messages ahead of WM_NCCREATE, such as the first WM_GETMINMAXINFO, find no form yet and get
  // the default treatment.
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return form ? form->Dispatch(message, wParam, lParam)
              : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      // Codes repeat between kinds of control, so each is tested together with the control that
      // sent it.
      const int code = HIWORD(wParam);
      if (control == lbTuners && code == CBN_SELCHANGE) Run(&TForm1::lbTunersChange, control);
      if (code == BN_CLICKED) {
        if (control == Button1) Run(&TForm1::Button1Click, control);
        if (control == Button4) Run(&TForm1::Button4Click, control);
        if (control == Button2) Run(&TForm1::Button2Click, control);
        if (control == Button3) Run(&TForm1::Button3Click, control);
      }
      return 0;
    }
    case WM_HSCROLL:  // every scroll notification of the slider, also one that moves nothing
      if (reinterpret_cast<HWND>(lParam) == tbVolume) Run(&TForm1::tbVolumeChange, tbVolume);
      return 0;
    case WM_WININICHANGE:
      // Only the next text shown takes the new separator; the one on screen stays.
      SetThreadLocale(GetUserDefaultLCID());
      FDecimalSeparator = DecimalSeparator();
      return 0;
    case WM_GETMINMAXINFO: {
      // The window fits its controls and keeps that size.
      RECT rect;
      if (GetWindowRect(handle_, &rect) && lbTuners) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE size = FittedSize(handle_);
        limits->ptMinTrackSize = limits->ptMaxTrackSize = {size.cx, size.cy};
      }
      return 0;
    }
    case WM_DESTROY:
      // Makes GetMessageW in WinMain return 0, which ends the loop; the form itself is destroyed
      // after that.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(handle_, message, wParam, lParam);
  }
}

void TForm1::Run(Handler handler, HWND sender) {
  handlers_.Run([&] { (this->*handler)(sender); },
                [this](const std::exception_ptr& error) { ReportException(handle_, error); });
}

void TForm1::SetVolumePosition(int position) {
  const form1::Range range = form1::ControlNamed("tbVolume").range;
  position = std::clamp(position, range.minimum, range.maximum);
  // Compares the clamped value: with the slider at its maximum, a still higher level counts as no
  // change and runs no handler.
  if (position == SendMessageW(tbVolume, TBM_GETPOS, 0, 0)) return;
  SendMessageW(tbVolume, TBM_SETPOS, TRUE, position);
  // A position set by message sends the window no WM_HSCROLL, so the handler is started here,
  // during Play inside the Run of Button1Click.
  Run(&TForm1::tbVolumeChange, tbVolume);
}

void TForm1::ShowFrequency(long double mhz) {
  const std::string text = FrequencyText(mhz, FDecimalSeparator);
  SetWindowTextA(ebFM, text.c_str());  // digits and the separator: the same in every code page
}

void TForm1::FormCreate(HWND) {
  TComboBoxStrings items(lbTuners, entries_);
  form1::CreateTuner(FTuner, items, [this](long double mhz) { ShowFrequency(mhz); });
}

void TForm1::lbTunersChange(HWND) {
  platform::IMoniker* moniker = nullptr;
  const int index = static_cast<int>(SendMessageW(lbTuners, CB_GETCURSEL, 0, 0));
  // Without a selection the index is CB_ERR, -1, and SetDevice gets a null moniker.
  if (index >= 0) moniker = DeviceEntryAt(lbTuners, index)->moniker.Get();
  FTuner->SetDevice(moniker);
}

void TForm1::Button1Click(HWND) {
  // A level that moves the slider comes back to the tuner as its volume, through tbVolumeChange; a
  // strength goes straight to the signal bar.
  form1::Play(
      *FTuner, [this](std::int32_t level) { SetVolumePosition(level); },
      [this](std::int32_t strength) { SendMessageW(pbSignal, PBM_SETPOS, strength, 0); });
}

void TForm1::Button4Click(HWND) {
  FTuner->Stop();
}

void TForm1::tbVolumeChange(HWND) {
  // Reads the slider itself instead of the message, so that it serves a user's scroll and
  // SetVolumePosition alike.
  FTuner->SetVolume(static_cast<std::int32_t>(SendMessageW(tbVolume, TBM_GETPOS, 0, 0)));
}

void TForm1::Button2Click(HWND) {
  const BusyCursor busy;
  form1::Search(*FTuner, true, [this](long double mhz) { ShowFrequency(mhz); });
}

void TForm1::Button3Click(HWND) {
  const BusyCursor busy;
  form1::Search(*FTuner, false, [this](long double mhz) { ShowFrequency(mhz); });
}
