#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/unit1.h"
#include "platform/sim/sim.h"
#include "platform/v4l2/v4l2.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  InitializeTunerModule();
  v4l2::RegisterSource();  // before the simulated cards, so that real ones come first
  const std::string refused = sim::InstallFromEnvironment();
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
