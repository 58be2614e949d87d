#pragma once

#include <string>
#include <string_view>

namespace ctl::mpris {

// A string as the media controls publish it: the bus takes only valid UTF-8 (sd-bus refuses a
// message with anything else, and a whole GetAll with it), and a player's metadata is shown on
// one line. Each ill-formed sequence becomes U+FFFD and each control character (C0, DEL, C1) a
// space, whatever the card's name or the station's RDS held.
std::string BusText(std::string_view text);

}  // namespace ctl::mpris
