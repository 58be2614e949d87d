/*
 * Assembles the help text from fixed prose, the usage entry that each command supplies and the
 * options list, then has FitHelp lay out the whole. Since the layout goes by indentation, prose
 * here must start in the first column and entries with two spaces.
 */
#include "ctl/command_line/usage.h"

#include "ctl/command_line/command_line.h"
#include "ctl/command_line/command_table.h"
#include "ctl/command_line/help_layout.h"

namespace ctl {

std::string Usage(const CommandDef& command) {
  return FitHelp(command.usage());
}

std::string Usage() {
  std::string text =
      R"(usage: tvfm-ctl [--trace] [--json] [-d INDEX|NAME|NODE] COMMAND [ARGS]
                [COMMAND [ARGS]]...
       tvfm-ctl --help [COMMAND] | --version | --complete

Drives a TV-tuner card's FM radio. The commands run in the order given, in one process, on
one device, as the same clicks in the tvfm window would.

Commands:
)";
  // Entries are joined with nothing between them, so each command's usage text has to end with a
  // newline, or the next entry would run on in its last line.
  for (const CommandDef* command : Commands()) text += command->usage();
  // The newline that opens this literal makes the empty line that closes the last entry.
  text += R"(
A command other than list chooses the device first when no select came before
it. As in the window, building the graph leaves the tuner in TV mode and play
switches it to FM radio: a command that listens (seek, signal, scan, rds,
record, save) starts the receiver as play does when no play came before it,
without play's lines.

Options:
)";
  text += kOptionsUsage;
  text += R"(
Ctrl-C (or SIGTERM, SIGHUP) stops the graph, sets the volume back and ends the run; during
play --seconds or --wait that is a normal end. A broken standard output ends it likewise, as a
failure.

Exit status: 0 when every command did what it says; 1 when one failed (no such
device, graph construction failed, the tuner refused a tune, seek found no
station, a signal outside a play wait, a list that could open none of the nodes
there are, standard output not written), and the commands after it do not run;
2 for a usage error or a bad TVFM_SIM or TVFM_V4L2_SETTLE_MS. Each failure is
one line on standard error. A last station that cannot be kept is one line too,
and fails nothing.

Simulated cards: TVFM_SIM selects them (TVFM_SIM=1: a tuner card and a webcam).
)";
  // Filled only once complete, so the single-command help and this one lay out an entry alike.
  return FitHelp(text);
}

}  // namespace ctl
