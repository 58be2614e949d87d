// Drives tvfm.exe's window from another process, as the tests under Wine do:
//   tvfm-form-driver COMMAND [ARGUMENT]...
// with the commands, run in order:
//   wait SECONDS     until the window "Form1" of class TForm1 shows
//   layout           each control: name, class, position and size in the client area, and
//                    text; then the window's position and outer size, and its client size
//   select INDEX     picks an entry of the device list, as the user does
//   click NAME       clicks a button and returns when its handler has
//   text NAME        prints a control's text
//   position NAME    prints the slider's or the bar's position
//   items            prints the device list
//   children         the window's controls in the order in which they were made
//   tabs             the controls that Tab goes through, in order
//   names            each control: name, and the name that the system's accessibility gives it
//   windows          prints the visible top-level windows of the window's process, one a line:
//                    class, position and size, and title
//   decimal TEXT     sets the user's decimal separator and announces the change to every window
//   close            closes the window
// Exit status 0, or 1 with a line on standard error when a step fails.
#include <windows.h>
// commctrl.h needs windows.h before it
#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/windows/control_ids.h"
#include "form/form1_design.h"
#include "platform/windows/wide_text.h"

namespace {

HWND form;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "tvfm-form-driver: %s\n", message.c_str());
  std::exit(1);
}

HWND ControlNamed(const std::string& name) {
  for (const form1::Control& control : form1::kControls) {
    if (name == control.name) {
      if (HWND window = GetDlgItem(form, ControlId(control.name))) return window;
      Fail("no control " + name);
    }
  }
  Fail("unknown control " + name);
}

std::wstring TextOf(HWND window) {
  wchar_t text[256];
  const LRESULT length = SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return std::wstring(text, length);
}

void Layout() {
  for (const form1::Control& control : form1::kControls) {
    const std::string name(control.name);
    HWND window = ControlNamed(name);
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
    wchar_t className[64];
    GetClassNameW(window, className, 64);
    std::printf("%s\t%s\t%ld\t%ld\t%ld\t%ld\t%s\n", name.c_str(), Utf8FromWide(className).c_str(),
                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                Utf8FromWide(TextOf(window)).c_str());
  }
  RECT outer, client;
  GetWindowRect(form, &outer);
  GetClientRect(form, &client);
  std::printf("window\t%ld\t%ld\t%ld\t%ld\nclient\t%ld\t%ld\n", outer.left, outer.top,
              outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom);
}

// What a screen reader reads: the name of the control's client object, as the system's
// accessibility makes it (or as the control answers WM_GETOBJECT).
std::string AccessibleNameOf(HWND window) {
  IAccessible* accessible = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&accessible));
  if (FAILED(found)) {
    char code[16];
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(found));
    Fail(std::string("no accessible object: ") + code);
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  const HRESULT hr = accessible->get_accName(self, &name);
  accessible->Release();
  std::string text = hr == S_OK && name ? Utf8FromWide(std::wstring(name, SysStringLen(name))) : "";
  SysFreeString(name);
  return text;
}

// The name of the control among the design's, or "?".
std::string NameOf(HWND child) {
  const int id = GetDlgCtrlID(child);
  for (const form1::Control& control : form1::kControls) {
    if (ControlId(control.name) == id) return std::string(control.name);
  }
  return "?";
}

// The window's children, in their order, which is the order in which they were made.
void Children() {
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    std::printf("%s\n", NameOf(child).c_str());
  }
}

// The controls that Tab goes through, in order: those that are tab stops, in the order of the
// window's children.
void TabOrder() {
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) std::printf("%s\n", NameOf(child).c_str());
  }
}

void AccessibleNames() {
  for (const form1::Control& control : form1::kControls) {
    const std::string name(control.name);
    HWND window = ControlNamed(name);
    std::printf("%s\t%s\n", name.c_str(), AccessibleNameOf(window).c_str());
  }
}

struct WindowSearch {
  DWORD process;
  std::string lines;
};

BOOL CALLBACK AddIfVisible(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.process || !IsWindowVisible(window)) return TRUE;
  wchar_t className[64], title[256];
  GetClassNameW(window, className, 64);
  GetWindowTextW(window, title, 256);
  RECT rect;
  GetWindowRect(window, &rect);
  search.lines += Utf8FromWide(className) + '\t' + std::to_string(rect.left) + '\t' +
                  std::to_string(rect.top) + '\t' + std::to_string(rect.right - rect.left) + '\t' +
                  std::to_string(rect.bottom - rect.top) + '\t' + Utf8FromWide(title) + '\n';
  return TRUE;
}

// Top-level windows only: a video renderer's window that shows itself is one of them.
void VisibleWindows() {
  WindowSearch search{0, {}};
  GetWindowThreadProcessId(form, &search.process);
  EnumWindows(AddIfVisible, reinterpret_cast<LPARAM>(&search));
  std::fputs(search.lines.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  CoInitialize(nullptr);
  for (int i = 1; i < argc; ++i) {
    const std::string command = argv[i];
    const auto argument = [&]() -> std::string {
      if (i + 1 >= argc) Fail(command + " needs an argument");
      return argv[++i];
    };
    if (command == "wait") {
      const DWORD until = GetTickCount() + 1000 * std::atoi(argument().c_str());
      while (!(form = FindWindowW(L"TForm1", L"Form1")) || !IsWindowVisible(form)) {
        if (GetTickCount() > until) Fail("no window Form1");
        Sleep(100);
      }
      continue;
    }
    if (command != "decimal" && !form && !(form = FindWindowW(L"TForm1", L"Form1"))) {
      Fail("no window Form1");
    }
    if (command == "layout") {
      Layout();
    } else if (command == "select") {
      HWND list = ControlNamed("lbTuners");
      const int index = std::atoi(argument().c_str());
      if (SendMessageW(list, CB_SETCURSEL, index, 0) != index)
        Fail("no entry " + std::to_string(index));
      SendMessageW(form, WM_COMMAND, MAKEWPARAM(ControlId("lbTuners"), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    } else if (command == "click") {
      SendMessageW(ControlNamed(argument()), BM_CLICK, 0, 0);
    } else if (command == "text") {
      std::printf("%s\n", Utf8FromWide(TextOf(ControlNamed(argument()))).c_str());
    } else if (command == "position") {
      const std::string name = argument();
      const UINT message = name == "tbVolume" ? TBM_GETPOS : PBM_GETPOS;
      std::printf("%ld\n", static_cast<long>(SendMessageW(ControlNamed(name), message, 0, 0)));
    } else if (command == "items") {
      HWND list = ControlNamed("lbTuners");
      const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
      for (LRESULT item = 0; item < count; ++item) {
        wchar_t text[256];
        const LRESULT length =
            SendMessageW(list, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
        std::printf("%s\n", Utf8FromWide(std::wstring(text, length > 0 ? length : 0)).c_str());
      }
    } else if (command == "children") {
      Children();
    } else if (command == "tabs") {
      TabOrder();
    } else if (command == "names") {
      AccessibleNames();
    } else if (command == "windows") {
      VisibleWindows();
    } else if (command == "decimal") {
      const std::string text = argument();
      const std::wstring separator(text.begin(), text.end());
      if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator.c_str())) {
        Fail("cannot set the decimal separator");
      }
      DWORD_PTR result;
      SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                          SMTO_ABORTIFHUNG, 5000, &result);
    } else if (command == "close") {
      PostMessageW(form, WM_CLOSE, 0, 0);
    } else {
      Fail("unknown command " + command);
    }
    std::fflush(stdout);
  }
  return 0;
}
