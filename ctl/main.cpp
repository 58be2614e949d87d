#include <iostream>
#include <string>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/run.h"
#include "platform/sim/sim.h"
#include "platform/v4l2/v4l2.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  ctl::InstallInterruptHandler();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ctl::Main(args, std::cout, std::cerr, [] {
    InitializeTunerModule();
    v4l2::RegisterSource();  // before the simulated cards, so that real ones come first
    return sim::InstallFromEnvironment();
  });
}
