#pragma once

#include <string>

#include "ctl/session.h"

namespace ctl {

// The >> and << buttons: the search, the level checked and the result reported. found tells
// whether it ended on a station; Done without one is for the caller to judge.
Outcome SeekStation(Session& session, bool upward, bool& found);

// "no station found up to the top of the band", or down to the bottom.
std::string NoStationText(bool upward);

}  // namespace ctl
