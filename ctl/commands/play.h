#pragma once

#include "ctl/session.h"

namespace ctl {

// The Play button, as play without --seconds, --wait or --keep runs it.
Outcome StartPlaying(Session& session);

}  // namespace ctl
