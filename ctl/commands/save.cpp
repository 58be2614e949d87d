/*
 * Stores the frequency the receiver stands at as a favourite under the given name. The name is
 * judged while parsing, before any device work; the frequency is read only when the action runs,
 * so an earlier tune or seek in the same run decides it.
 */
#include "ctl/command_line/command.h"
#include "ctl/commands/play.h"
#include "ctl/session.h"
#include "ctl/stations/station_store.h"

namespace ctl {

namespace {

// The frequency that play, tune or a search left the tuner at, kept under name.
Outcome Save(Session& session, const std::string& name) {
  if (!EnsureListening(session)) return Outcome::Failed;
  // Read once, so the file and the printed result agree.
  const long double mhz = session.Tuner().Frequency();
  try {
    StationStore::OfUser().Update([&](StationList& list) {
      list.Save(name, mhz);
      // True in every case, unlike scan --save, which returns false when it added nothing.
      return true;
    });
  } catch (const StationsFailure& failure) {
    return ReportStationsFailure(session, failure);
  }
  session.ReportResult(Report().AddString("name", name).AddFrequency("frequency", mhz));
  return Outcome::Done;
}

Action ParseSave(Arguments& arguments) {
  if (!arguments.More()) throw UsageError{"save needs a station's name"};
  const std::string& name = arguments.Next();
  // Refuses a word that tune could not take back as a name: "104.5" would be read there as a
  // frequency, and one beginning with '-' is not looked up.
  if (const std::string refusal = NameRefusal(name); !refusal.empty()) {
    throw UsageError{"save: " + refusal};
  }
  arguments.ReadsStationsFile();
  return [name](Session& session) { return Save(session, name); };
}

}  // namespace

extern const CommandDef kSaveCommand = {
    "save",
    [] {
      return std::string(
          R"(  save NAME          keep the frequency that the receiver listens to among the
                     favourite stations under NAME; a name saved already moves
                     to it
)");
    },
    true,
    ParseSave,
};

}  // namespace ctl
