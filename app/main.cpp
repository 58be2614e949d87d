#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/unit1.h"
#include "platform/backends/backends.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  InitializeTunerModule();
  const std::string refused = platform::InstallBackends();
  if (!refused.empty()) {
    std::fputs(("tvfm: " + refused + "\n").c_str(), stderr);
    return 2;
  }

  TApplication application(argc, argv);
  {
    TForm1 Form1;
    Form1.show();
    application.exec();
  }
  return 0;
}
