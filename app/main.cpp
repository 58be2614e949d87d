#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/font_preload.h"
#include "app/quit_on_signal.h"
#include "app/unit1.h"
#include "app/window_font.h"
#include "app/window_icon.h"
#include "platform/backends/backends.h"
#include "platform/text/text_escape.h"
#include "tuner/com_startup.h"

namespace {

// The version line, or status 1 and one line on standard error when it could not be written
// (a full disk, a closed standard output).
int PrintVersion() {
  if (std::fputs("tvfm " TVFM_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "tvfm: standard output: %s\n", std::strerror(error));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // tvfm's one option of its own; Qt's (such as -platform) go on to the application object.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") return PrintVersion();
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
  const QuitOnSignal quitOnSignal;  // before the window, which then goes as on a close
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
