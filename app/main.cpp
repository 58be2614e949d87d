#include <cstdio>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/font_preload.h"
#include "app/unit1.h"
#include "app/window_font.h"
#include "app/window_icon.h"
#include "platform/backends/backends.h"
#include "platform/text_escape.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  // tvfm's one option of its own; Qt's (such as -platform) go on to the application object.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::puts("tvfm " TVFM_VERSION);
      return 0;
    }
  }
  FontPreload fonts;  // meanwhile the backends and the application object start
  InitializeTunerModule();
  const std::string refused = platform::InstallBackends();
  if (!refused.empty()) {
    // The message quotes the setting, which may hold any bytes: one escaped line.
    std::fputs((platform::OneLine("tvfm: " + refused) + "\n").c_str(), stderr);
    return 2;
  }

  TApplication application(argc, argv);
  fonts.Wait();
  // Before any widget: every text is then laid out in the window's face, and the default face
  // is never loaded.
  QApplication::setFont(WindowFont());
  {
    TForm1 Form1;
    SetApplicationIconAfterFirstFrame(Form1);
    Form1.show();
    application.exec();
  }
  return 0;
}
