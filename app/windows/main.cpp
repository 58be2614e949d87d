// tvfm.exe: the window of standard controls on the system's own DirectShow.
#include <windows.h>
// commctrl.h needs windows.h before it
#include <commctrl.h>

#include "app/windows/unit1.h"
#include "app/windows/version_option.h"
#include "tuner/com_startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (AnswerVersionOption()) return 0;
  InitializeTunerModule();
  // The application's own COM start, on top of the tuner module's; undone once at its end.
  CoInitialize(nullptr);
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  {
    TForm1 Form1(instance);
    ShowWindow(Form1.Handle(), show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (IsDialogMessageW(Form1.Handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  CoUninitialize();
  return 0;
}
