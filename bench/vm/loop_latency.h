#pragma once

#include <vector>

// The time from the card's capture device to the speakers through the card's audio renderer,
// on snd-aloop in the virtual machine: each of bursts clicks played into the loopback's far
// side of the card's capture device is timed to where it arrives at the far side of the
// speakers. Milliseconds, one a burst; empty when the loopback or the card did not open.
std::vector<double> LoopLatencies(int bursts);
