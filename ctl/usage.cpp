/*
 * Holds the help text of tvfm-ctl as one constant string, so that what the user reads about
 * commands, options and exit statuses stands in one place.
 */
#include "ctl/usage.h"

namespace ctl {

// A raw literal keeps line breaks, indentation and quotes just as typed, so the columns are
// aligned with spaces here. The text starts right after the opening parenthesis, which avoids a
// blank first line, and ends with a line break of its own. A closing parenthesis directly followed
// by a double quote would end the literal early. Numbers such as 70 and 110 MHz, the 0.1 MHz step,
// volume 0 to 16 and the exit statuses are plain words, not derived from constants, so a change to
// a command's limits or results has to be repeated here by hand.
const char* const kUsage =
    R"(usage: tvfm-ctl [--trace] [--json] [-d INDEX|NAME] COMMAND [ARGS] [COMMAND [ARGS]]...
       tvfm-ctl --help

Drives a TV-tuner card's FM radio. The commands run in the order given, in one process, on
one device, as the same clicks in the tvfm window would.

Commands:
  list               the device list: index and unique name, in enumeration order
  select             choose the device and build its capture graph (the device list's choice)
  play [--seconds N | --wait]
                     start the graph (the Play button), then print the volume level read back
                     and the signal strength; with --seconds keep it running N seconds, with
                     --wait until Ctrl-C, then stop it
  stop               stop the graph (the Stop button)
  tune MHZ           tune to MHZ, a number strictly between 70 and 110
  seek up|down       search up or down in 0.1 MHz steps, muted (the >> and << buttons); print
                     the frequency reached and whether a station was found
  signal             print the signal strength
  volume [LEVEL]     print the volume level, or set it to LEVEL, 0 to 16 (the volume slider)
  scan               search the whole band upward from just above 70 MHz, muted, and print
                     every frequency with a signal and its strength; the volume is set back
                     afterwards

A command other than list chooses the device first when no select came before it. As in
the window, building the graph leaves the tuner in TV mode and play switches it to FM radio:
seek, signal and scan hear stations only after a play, for example: tvfm-ctl play scan

Options:
  -d, --device INDEX|NAME
                     the device: an index (all digits) or a name as listed, whole text,
                     letter case ignored; the first device by default
  --trace            write every platform call to standard error, one line each
  --json             print the results as one JSON document
  -h, --help         this text

Ctrl-C stops the graph, sets the volume back and ends the run; during play --seconds or
--wait that is a normal end.

Exit status: 0 when every command did what it says; 1 when one failed (no such device, graph
construction failed, seek found no station, Ctrl-C outside a play wait), and the commands
after it do not run; 2 for a usage error or a bad TVFM_SIM. Each failure is one line on
standard error.

Simulated cards: TVFM_SIM selects them (TVFM_SIM=1: a tuner card and a webcam).
)";

}  // namespace ctl
