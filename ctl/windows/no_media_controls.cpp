// Windows has no session bus to offer the desktop's media controls on.
#include "ctl/media_controls.h"

namespace ctl {

std::unique_ptr<MediaControls> OfferMediaControls(Session&) {
  return nullptr;
}

}  // namespace ctl
