/*
 * Feeds the device list with Video4Linux2 cards: each request for video inputs lists the nodes,
 * groups them into cards and wraps each card in a moniker.
 */
#include "platform/v4l2/v4l2.h"

#include <cstring>

#include "platform/com/guids.h"
#include "platform/devices/devices.h"
#include "platform/v4l2/device.h"
#include "platform/v4l2/moniker.h"

using namespace platform;

namespace v4l2 {

int RegisterSource(Io& io, Roots roots) {
  // The io is held by reference and must outlive the registration; the roots are copied.
  return RegisterDeviceSource([&io, roots](REFCLSID category) {
    std::vector<ComPtr<IMoniker>> monikers;
    if (category != CLSID_VideoInputDeviceCategory) return monikers;
    std::vector<SkippedNode> skipped;
    for (CardInfo& card : GroupCards(ListNodes(io, roots, &skipped))) {
      card.sysRoot = roots.sys;
      monikers.push_back(MakeMoniker(io, std::move(card)));
    }
    for (const SkippedNode& node : skipped) {
      ReportUnlistedDevice({node.path, std::strerror(node.error)});
    }
    return monikers;
  });
}

std::string Install() {
  // Checked first, so a refused setting registers nothing.
  if (std::string refused = RefusedSettleTime(); !refused.empty()) return refused;
  RegisterSource();
  return {};
}

}  // namespace v4l2
