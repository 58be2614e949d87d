#pragma once

#include <string>

#include "ctl/recording/record_format.h"

namespace ctl {

class Session;
enum class Outcome;

// Why the run must not start, before any device is touched: the library cannot write the
// format, the file exists (without --force) or is a directory, or its directory cannot be
// written. "" when the file can be made.
std::string RecordRefusal(const RecordRequest& request);

// Records the playing card's sound to the file while it keeps playing, until the seconds have
// passed, a signal comes, the file cannot be written or the card goes; reports the file.
Outcome RecordToFile(Session& session, const RecordRequest& request);

}  // namespace ctl
