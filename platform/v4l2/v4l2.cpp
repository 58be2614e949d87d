#include "platform/v4l2/v4l2.h"

#include <cstdio>
#include <cstring>

#include "platform/devices.h"
#include "platform/guids.h"
#include "platform/v4l2/moniker.h"
#include "platform/v4l2/sound_card.h"

using namespace platform;

namespace v4l2 {

void WriteSkippedNodes(const Listing& listing) {
  for (const SkippedNode& node : listing.skipped) {
    const std::string line = "tvfm: " + node.path + ": " + std::strerror(node.error) + "\n";
    std::fputs(line.c_str(), stderr);
  }
}

int RegisterSource(Io& io, Roots roots, ListingObserver observer) {
  return RegisterDeviceSource([&io, roots, observer](REFCLSID category) {
    std::vector<ComPtr<IMoniker>> monikers;
    if (category != CLSID_VideoInputDeviceCategory) return monikers;
    Listing listing;
    for (CardInfo& card : GroupCards(ListNodes(io, roots, &listing.skipped))) {
      card.soundCapture = FindSoundCapture(roots, card);
      monikers.push_back(MakeMoniker(io, std::move(card)));
    }
    listing.cards = monikers.size();
    if (observer) observer(listing);
    return monikers;
  });
}

std::string Install() {
  RegisterSource();
  return {};
}

}  // namespace v4l2
