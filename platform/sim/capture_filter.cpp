#include "platform/sim/sim.h"

namespace sim {

platform::HRESULT CreateCaptureFilter(const std::shared_ptr<Card>&, platform::REFIID,
                                      void** object) {
  if (object) *object = nullptr;
  return platform::E_NOTIMPL;
}

}  // namespace sim
