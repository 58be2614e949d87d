#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/graph/dshow.h"

namespace ctl {

class Session;

enum class RdsEnd {
  Named,     // the programme service name is complete
  TimedOut,  // it was not, within the time given
  NoRds,     // the card has no RDS decoder
  Failed,    // the device failed; the session tells why
  Halted,    // the run must end (a signal, a broken standard output)
};

struct RdsReading {
  RdsEnd end = RdsEnd::NoRds;
  platform::RdsReport report;  // what was complete when the wait ended
};

// Reads the card's RDS until the programme service name is complete, at most limit, asking
// between reads whether the run must end. A limit of 0 reads once.
RdsReading WaitForServiceName(Session& session, std::chrono::milliseconds limit);

// The station's programme service name, if it is complete now (one read, no wait); nullopt
// also for a card without RDS and a read that failed.
std::optional<std::string> CompleteServiceName(Session& session);

// A programme service name without the spaces that pad it to its eight characters, as a
// title or a saved station's name shows it: " Sim FM " is "Sim FM".
std::string ShownServiceName(const std::string& name);

// A programme identification as RDS receivers show it: four hexadecimal digits, "8088".
std::string PiText(std::uint16_t pi);

}  // namespace ctl
