#pragma once

#include "ctl/session.h"

namespace ctl {

// The Play button, as play without --seconds, --wait or --keep runs it.
Outcome StartPlaying(Session& session);

// What a command that listens (seek, signal, scan, rds, record, save) does first when no play
// came before it in the run: starts the receiver as play does, without play's lines. false,
// the failure reported under play's name, when it did not start.
bool EnsureListening(Session& session);

}  // namespace ctl
