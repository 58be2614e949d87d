#include <charconv>

#include "ctl/command.h"
#include "ctl/rule_text.h"
#include "ctl/session.h"
#include "platform/calls/call_log.h"
#include "tuner/band.h"

namespace ctl {

namespace {

std::optional<long double> Megahertz(const std::string& text) {
  long double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

// The component's frequency request reports nothing; the tuner tells its answer, and the
// device why. Without a request (the tuner stood there already) the latest one tells whether
// the tuner is there.
Outcome Tune(Session& session, long double mhz) {
  session.Tuner().SetFrequency(mhz);
  const auto result = session.LastTuneResult();
  if (result && platform::Failed(*result)) {
    session.DeviceFailure("tune", "the tuner refused " + ShownMHz(mhz) + " MHz",
                          platform::ResultName(*result));
    return Outcome::Failed;
  }
  if (session.DeviceFailed()) {
    session.DeviceFailure("tune", "the tuner failed at " + ShownMHz(mhz) + " MHz");
    return Outcome::Failed;
  }
  return session.Succeed("tune", Report().AddFrequency("frequency", session.Tuner().Frequency()));
}

Action ParseTune(Arguments& arguments) {
  if (!arguments.More()) throw UsageError{"tune needs a frequency in MHz"};
  const std::string& text = arguments.Next();
  const auto mhz = Megahertz(text);
  if (!mhz || !(*mhz > kBandLowMHz && *mhz < kBandHighMHz)) {
    throw UsageError{"tune: \"" + text + "\" is not a frequency strictly between " +
                     BandLimitsText() + " MHz"};
  }
  return [mhz = *mhz](Session& session) { return Tune(session, mhz); };
}

}  // namespace

extern const CommandDef kTuneCommand = {
    "tune",
    [] {
      return "  tune MHZ           tune to MHZ, a number strictly between " + BandLimitsText() +
             "\n";
    },
    true,
    ParseTune,
    {.number = true},
};

}  // namespace ctl
