#include "ctl/commands/volume.h"

#include "ctl/command_line/command.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/session.h"
#include "tuner/volume_levels.h"

namespace ctl {

// Setting a level is the user moving the slider there: its change handler sets the level,
// also when the slider already stood there. The component does not test the device's answer,
// so the level is read back.
Outcome SetVolumeLevel(Session& session, std::int32_t level) {
  session.MoveSlider(level);
  if (!session.SetVolumeChecked(level)) return Outcome::Failed;
  session.RestoreVolumeTo(level);
  return session.ReportIfDeviceAnswers(Report().AddNumber("volume", level));
}

namespace {

Outcome ReadVolume(Session& session) {
  const std::int32_t level = session.Tuner().GetVolume();
  if (!session.VolumeToRestore()) session.RestoreVolumeTo(level);
  return session.ReportIfDeviceAnswers(Report().AddNumber("volume", level));
}

// A negative number after volume is a level out of range, not an option: "volume -1".
bool IsNegativeNumber(const std::string* word) {
  return word && word->size() > 1 && (*word)[0] == '-' && (*word)[1] >= '0' && (*word)[1] <= '9';
}

// An optional level: a following word that is no command or option belongs to volume.
Action ParseVolume(Arguments& arguments) {
  const std::string* text =
      IsNegativeNumber(arguments.Peek()) ? arguments.Peek() : arguments.PeekOperand();
  if (!text) return ReadVolume;
  const auto level = WholeNumber(arguments.Next());
  if (!level || *level < 0 || *level > kTopVolumeLevel) {
    throw UsageError{"volume: \"" + *text + "\" is not a level from " + VolumeLevelsText()};
  }
  return [level = *level](Session& session) { return SetVolumeLevel(session, level); };
}

}  // namespace

extern const CommandDef kVolumeCommand = {
    "volume",
    [] {
      return "  volume [LEVEL]     print the volume level, or set it to LEVEL, " +
             VolumeLevelsText() + " (the volume slider)\n";
    },
    true,
    ParseVolume,
};

}  // namespace ctl
