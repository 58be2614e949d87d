/*
 * Supplies the test fixture with the simulator's own default cards.
 */
#include "ctl_fixture.h"

#include "platform/sim/sim_syntax.h"

std::vector<sim::DeviceConfig> CtlTest::DefaultCards() {
  return sim::DefaultCards();
}
