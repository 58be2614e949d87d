#pragma once

#include <systemd/sd-bus.h>

#include "ctl/media_actions.h"
#include "ctl/media_controls.h"

namespace ctl::mpris {

inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// What the objects' handlers share: the bus to announce changes on, the run's actions, and
// what the desktop asked of the wait.
struct Player {
  explicit Player(Session& session) : actions(session) {}

  sd_bus* bus = nullptr;
  MediaActions actions;
  MediaControls::Asked asked = MediaControls::Asked::Nothing;
};

// The root and player interfaces at kObjectPath; player outlives the bus.
int AddObjects(sd_bus* bus, Player& player);

// Announces the new metadata when a name or a radio text has come or changed while the run
// waits.
void FollowStation(Player& player);

}  // namespace ctl::mpris
