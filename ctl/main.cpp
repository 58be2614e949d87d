#include <iostream>
#include <string>
#include <vector>

#include "ctl/interrupt.h"
#include "ctl/run.h"
#include "platform/backends/backends.h"
#include "tuner/com_startup.h"

int main(int argc, char** argv) {
  ctl::InstallInterruptHandler();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ctl::Main(args, std::cout, std::cerr, [] {
    InitializeTunerModule();
    return platform::InstallBackends();
  });
}
