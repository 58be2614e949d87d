/*
 * Runs tvfm-ctl's commands in this process on simulated cards and compares exit status, standard
 * output and standard error with exact expected text. Most tests are tables of runs handed to one
 * checker; the others call Ctl themselves, to arm a device fault first or to see whether the
 * simulated system was set up at all. The expected status is 0 for success, 1 for a command that
 * failed and 2 for a command line that was refused. Call records and armed faults live in the
 * shared Log(), outside a single run, so the log is cleared before each table run and faults are
 * removed after use.
 */
#include <gtest/gtest.h>

#include "ctl_fixture.h"

namespace {

using Cards = std::vector<sim::DeviceConfig>;

// One run and what it must give. The position of a card is its index in the program's list, and
// args leaves out the program name.
struct RunCase {
  const char* title;
  Cards cards;
  std::vector<std::string> args;
  int status;
  // Compared whole, so a run that fails midway still has to list here what its earlier commands
  // printed.
  std::string out;
  std::string err;
};

class CommandsTest : public CtlTest {
 protected:
  // Uses EXPECT throughout, so a wrong status does not hide what the two streams held, and the
  // remaining rows of the table still run.
  void Check(const RunCase& c) {
    SCOPED_TRACE(c.title);
    // Lets a caller count calls after Check and get those of this run alone.
    Log().Clear();
    const Result result = Ctl(c.args, c.cards);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
};

// A tuner card with only the given stations, each a frequency in Hz and a signal strength:
// {104'000'000, 3} reads as signal 3 at 104.00 MHz. With an empty list the signal is 0 wherever it
// is read, which is how the cases reach a band limit. It stands outside the fixture, hence the
// qualified Tuner.
sim::DeviceConfig CardWith(std::vector<sim::Station> stations) {
  return SimTest::Tuner(u"Card", std::move(stations));
}

// Names are compared without letter case but printed in their own: after TV, tv becomes tv-1 and
// the next TV becomes TV-2. Tabs separate the columns and a newline ends a device, so control
// characters in a name are printed as escapes.
TEST_F(CommandsTest, ListsTheDevicesAsTheWindowDoes) {
  const RunCase cases[] = {
      {"duplicate names made unique, in enumeration order",
       {Tuner(u"TV"), Tuner(u"tv"), Camera(u"TV")},
       {"list"},
       0,
       "0\tTV\t-\tsim\n1\ttv-1\t-\tsim\n2\tTV-2\t-\tsim\n",
       ""},
      {"no device", {}, {"list"}, 0, "", ""},
      {"a name cannot break its line",
       {Tuner(u"A\nB\tC\x1b")},
       {"list"},
       0,
       "0\tA\\nB\\tC\\x1B\t-\tsim\n",
       ""},
  };
  for (const RunCase& c : cases) Check(c);
}

TEST_F(CommandsTest, ChoosesTheDeviceByIndexOrName) {
  // Expecting this failure proves that an option was understood: the run without -d would pick the
  // TV card at index 0 and succeed, so a line naming the webcam can only come from choosing index
  // 1.
  const std::string webcam =
      "tvfm-ctl: select: Sim Webcam: the device has no tuner (Can not get interface "
      "IID_IAMTVTuner)\n";
  // A name has to match whole: "Sim" finds nothing although both default cards begin with it.
  // Indexes start at 0, so with two devices 2 is the first one past the list. In the last row the
  // empty output shows that list did not run after play failed.
  const RunCase cases[] = {
      {"the first device by default",
       DefaultCards(),
       {"select"},
       0,
       "device: 0\tSim TV Card\n",
       ""},
      {"the first device with a tuner by default",
       {Camera(u"Cam"), Tuner(u"TV")},
       {"select"},
       0,
       "device: 1\tTV\n",
       ""},
      {"no device with a tuner",
       {Camera(u"Cam")},
       {"select"},
       1,
       "",
       "tvfm-ctl: no listed device has a tuner (see tvfm-ctl list)\n"},
      {"by index", DefaultCards(), {"-d", "1", "select"}, 1, "", webcam},
      {"--device=INDEX", DefaultCards(), {"--device=1", "select"}, 1, "", webcam},
      {"-dINDEX, as getopt reads it", DefaultCards(), {"-d1", "select"}, 1, "", webcam},
      {"-dNAME", DefaultCards(), {"-dsim webcam", "select"}, 1, "", webcam},
      {"-- ends the options, not the commands",
       DefaultCards(),
       {"-d", "1", "--", "select"},
       1,
       "",
       webcam},
      {"by name, letter case ignored",
       DefaultCards(),
       {"-d", "SIM WEBCAM", "select"},
       1,
       "",
       webcam},
      {"a name with format directives is plain text",
       {Tuner(u"%s%n")},
       {"--device", "%S%N", "select"},
       0,
       "device: 0\t%s%n\n",
       ""},
      {"no device of that name",
       DefaultCards(),
       {"-d", "Sim", "play"},
       1,
       "",
       "tvfm-ctl: no device named \"Sim\" (see tvfm-ctl list)\n"},
      {"an index past the list",
       DefaultCards(),
       {"-d", "2", "select"},
       1,
       "",
       "tvfm-ctl: no device at index 2 (2 devices are listed)\n"},
      {"no device at all", {}, {"signal"}, 1, "", "tvfm-ctl: no device is listed\n"},
      {"a failed selection ends the run",
       DefaultCards(),
       {"-d", "1", "play", "list"},
       1,
       "",
       "tvfm-ctl: play: Sim Webcam: the device has no tuner (Can not get interface "
       "IID_IAMTVTuner)\n"},
  };
  for (const RunCase& c : cases) Check(c);
}

// The numbers follow from the default card: it starts at 103.40 MHz, where a station has strength
// 2, and its volume of -1000 is level 9. A seek that finds nothing still prints where it stopped,
// then fails with status 1 and keeps the following signal from running; a scan that finds nothing
// succeeds and prints no station lines.
TEST_F(CommandsTest, TunesSeeksAndReadsTheCard) {
  const RunCase cases[] = {
      {"play reads back the volume level and the signal at the start frequency",
       DefaultCards(),
       {"play"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       ""},
      {"tune, then signal",
       DefaultCards(),
       {"play", "tune", "94.2", "signal"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 2\nfrequency: 94.20\nsignal: 1\nstereo: no\nrds: "
       "no\n",
       ""},
      {"tune between stations",
       DefaultCards(),
       {"play", "tune", "95", "signal"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 2\nfrequency: 95.00\nsignal: 0\nstereo: no\nrds: "
       "no\n",
       ""},
      {"seek up from the start frequency to a station",
       {CardWith({{104'000'000, 3}})},
       {"play", "seek", "up", "signal"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: 104.00\nstation: found\nsignal: "
       "3\nstereo: yes\nrds: no\n",
       ""},
      {"seek up to the band limit ends the run",
       {CardWith({})},
       {"play", "seek", "up", "signal"},
       1,
       "frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: 110.00\nstation: none\n",
       "tvfm-ctl: seek: no station found up to the top of the band\n"},
      {"seek down to the band limit",
       {CardWith({})},
       {"play", "seek", "down"},
       1,
       "frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: 70.00\nstation: none\n",
       "tvfm-ctl: seek: no station found down to the bottom of the band\n"},
      {"volume set, then read",
       DefaultCards(),
       {"volume", "4", "volume"},
       0,
       "volume: 4\nvolume: 4\n",
       ""},
      {"scan lists every station with its strength",
       DefaultCards(),
       {"play", "scan"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: "
       "2\n87.50\t2\n94.20\t1\n99.10\t2\n103.40\t2\n104.00\t3\n106.70\t1\n",
       ""},
      {"scan of an empty band",
       {CardWith({})},
       {"play", "scan"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 0\n",
       ""},
  };
  for (const RunCase& c : cases) Check(c);
}

// Graph construction leaves the tuner in TV mode and Play switches it to FM radio: a command
// that listens starts the receiver as play does when no play came before it, without play's
// lines, at the frequency that a tune before it kept for play.
TEST_F(CommandsTest, ListeningBeforeAnyPlayStartsTheReceiver) {
  // The signal row tells the two frequencies apart: 94.20 has strength 1 and the start frequency
  // 103.40 has strength 2, so "signal: 1" shows that the implied start used the kept one.
  const RunCase cases[] = {
      {"signal, at the frequency kept for play",
       DefaultCards(),
       {"tune", "94.2", "signal"},
       0,
       "kept for play: 94.20\nsignal: 1\nstereo: no\nrds: no\n",
       ""},
      {"seek",
       DefaultCards(),
       {"select", "seek", "up"},
       0,
       "device: 0\tSim TV Card\nfrequency: 104.00\nstation: found\n",
       ""},
      {"scan", {CardWith({{88'000'000, 2}})}, {"scan"}, 0, "88.00\t2\n", ""},
      {"the explicit form plays once",
       {CardWith({{104'000'000, 3}})},
       {"play", "seek", "up"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: 104.00\nstation: found\n",
       ""},
      {"after a stop the tuner stays in FM mode",
       {CardWith({{104'000'000, 3}})},
       {"play", "stop", "seek", "up"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: 104.00\nstation: found\n",
       ""},
  };
  for (const RunCase& c : cases) {
    Check(c);
    // One start per run, whether play was written or implied. The row with stop expects one as
    // well, so the seek after it must not run the graph again.
    EXPECT_EQ(CountCalls("IMediaControl", "Run"), 1) << c.title;
  }
  // A receiver that does not start fails as play does, under play's name.
  Log().FailCall("IMediaControl", "Run", platform::E_FAIL);
  const Result failed = Ctl({"signal"}, DefaultCards());
  // The fault belongs to the log and not to the run, so it is removed before anything else can
  // meet it.
  Log().ClearFaults();
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "tvfm-ctl: play: Sim TV Card: the graph did not start\n");
}

// Before any play a card in TV mode may only keep the frequency until play sends it to its
// receiver: tune says so, and claims no frequency tuned. Play then says where the receiver
// stands, as the card reports it, and frequency asks the card.
TEST_F(CommandsTest, TuneBeforePlayKeepsTheFrequencyForPlay) {
  // In the first row play must report signal 1, the strength at 94.20; 103.40 would give 2. The
  // last row has no play at all: frequency gets its answer from the card that tune has already
  // written to.
  const RunCase cases[] = {
      {"kept, then played where the tuner took it",
       DefaultCards(),
       {"tune", "94.2", "play"},
       0,
       "kept for play: 94.20\nfrequency: 94.20\nvolume: 9\nsignal: 1\n",
       ""},
      {"tune while playing tunes",
       DefaultCards(),
       {"play", "tune", "94.2", "frequency"},
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 2\nfrequency: 94.20\nfrequency: 94.20\n",
       ""},
      {"the card tells where it stands",
       DefaultCards(),
       {"tune", "99.1", "frequency"},
       0,
       "kept for play: 99.10\nfrequency: 99.10\n",
       ""},
  };
  for (const RunCase& c : cases) Check(c);

  // A frequency that the tuner refused before play is neither kept nor claimed.
  Log().FailCall("IKsPropertySet", "Set", platform::E_FAIL, 1, "PROPSETID_TUNER, 4, 32, 56");
  // The fault hits the first frequency request, which is tune's own. The run ends there, so play,
  // which would have succeeded, must print nothing.
  const Result refused = Ctl({"tune", "94.2", "play"}, DefaultCards());
  Log().ClearFaults();
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "") << "tune claimed a frequency that the tuner refused";
  EXPECT_EQ(refused.err,
            "tvfm-ctl: tune: Sim TV Card: the tuner refused 94.20 MHz (IKsPropertySet.Set: "
            "E_FAIL)\n");
}

// The component's frequency request reports nothing; tune learns the tuner's answer from the
// call log and the device, and does not claim a frequency that the tuner refused. Play's own
// request refused fails play.
TEST_F(CommandsTest, TuneFailsWhenTheTunerRefusesTheFrequency) {
  // Narrows the fault to Set calls logged with these arguments, so that failedRequest counts
  // frequency requests and no other property writes.
  const char* const kFrequencyRequest = "PROPSETID_TUNER, 4, 32, 56";
  // The message gives the frequency with two decimals, so the argument 94.2 is expected as 94.20.
  const auto refused = [](const char* mhz) {
    return "tvfm-ctl: tune: Sim TV Card: the tuner refused " + std::string(mhz) +
           " MHz (IKsPropertySet.Set: E_FAIL)\n";
  };
  const std::string playFailed =
      "tvfm-ctl: play: Sim TV Card: the device failed (IKsPropertySet.Set: E_FAIL)\n";
  // Play sends the first frequency request and tune the second. Failing number 2 therefore leaves
  // play's three lines in the output and stops before signal, while failing number 1 leaves no
  // output and gives play's message, which names no frequency.
  const struct {
    const char* title;
    int failedRequest;  // counted from the first, 0 for every one
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {"tune's own request refused",
       2,
       {"play", "tune", "94.2", "signal"},
       1,
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       refused("94.20")},
      {"only play's request refused", 1, {"play", "tune", "94.2"}, 1, "", playFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Drops the previous row's fault, so that only the request chosen by this row fails.
    Log().ClearFaults();
    Log().FailCall("IKsPropertySet", "Set", platform::E_FAIL, c.failedRequest, kFrequencyRequest);
    const Result result = Ctl(c.args, DefaultCards());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  Log().ClearFaults();
}

TEST_F(CommandsTest, RefusesABadCommandLineBeforeTouchingAnyDevice) {
  const auto kSecondsRefused = [](const std::string& command) {
    return command +
           " --seconds needs a number of seconds, 0 or more, with at most three decimals (4.5)";
  };
  // The messages leave out the common prefix and the hint at --help, which the loop adds. Both
  // band limits are refused, since the range is strict. After volume, "-1" and "-1x" are read as
  // bad levels but "-x" as an unknown option. After "--" nothing is an option any more, so
  // "--json" and "-d" are reported as unknown commands. 2147483648 is one more than a signed
  // 32-bit integer holds.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command or option \"frobnicate\""},
      {{"tune"}, "tune needs a frequency in MHz"},
      {{"tune", "70"}, "tune: \"70\" is not a frequency strictly between 70 and 110 MHz"},
      {{"tune", "110"}, "tune: \"110\" is not a frequency strictly between 70 and 110 MHz"},
      {{"tune", "1e3"}, "tune: \"1e3\" is not a frequency strictly between 70 and 110 MHz"},
      {{"tune", "nan"}, "tune: \"nan\" is not a frequency strictly between 70 and 110 MHz"},
      {{"seek", "sideways"}, "seek needs a direction, up or down"},
      {{"volume", "17"}, "volume: \"17\" is not a level from 0 to 16"},
      {{"volume", "loud"}, "volume: \"loud\" is not a level from 0 to 16"},
      {{"play", "--seconds", "-1"}, kSecondsRefused("play")},
      {{"play", "--seconds", "1.2345"}, kSecondsRefused("play")},
      {{"play", "--seconds", "1e3"}, kSecondsRefused("play")},
      {{"rds", "--seconds", "."}, kSecondsRefused("rds")},
      {{"scan", "--names", "--seconds", "4,5"}, kSecondsRefused("scan")},
      {{"record", "a.wav", "--seconds", "2147483648"}, kSecondsRefused("record")},
      {{"-d", "0", "-d", "1", "list"}, "-d was given twice; one run acts on one device"},
      {{"list", "-d"}, "-d needs a device index, name or node"},
      {{"--device=", "list"}, "--device needs a device index, name or node"},
      {{"list", "--device"}, "--device needs a device index, name or node"},
      {{"-d0", "-d", "1", "list"}, "-d was given twice; one run acts on one device"},
      {{"volume", "-1"}, "volume: \"-1\" is not a level from 0 to 16"},
      {{"volume", "-1x"}, "volume: \"-1x\" is not a level from 0 to 16"},
      {{"volume", "-x"}, "unknown command or option \"-x\""},
      {{"--", "--json", "list"}, "unknown command \"--json\""},
      {{"list", "--", "-d", "0"}, "unknown command \"-d\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Result result = Ctl(c.args, DefaultCards());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tvfm-ctl: " + c.message + " (see tvfm-ctl --help)\n");
    // Ctl installs the cards only in the setup callback that it hands to the program, so an empty
    // list proves that the callback was not reached.
    EXPECT_TRUE(sim::Cards().empty()) << "the system was set up";
  }
}

// Looks for single words, so the help text can be reworded freely as long as these stay in it;
// only the start of the usage line and the "--" entry are held to their exact spacing.
TEST_F(CommandsTest, HelpNamesEveryCommandAndOption) {
  const Result result = Ctl({"--help"}, {});
  EXPECT_EQ(result.status, 0);
  for (const char* word :
       {"list", "select", "play", "--seconds", "--wait", "stop", "tune", "seek up|down", "signal",
        "volume [LEVEL]", "scan", "-d", "--trace", "--json", "Exit status", "TVFM_SIM"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
  // The usage line and the options name the same forms of -d.
  EXPECT_TRUE(result.out.starts_with("usage: tvfm-ctl [--trace] [--json] [-d INDEX|NAME|NODE] "))
      << result.out;
  EXPECT_NE(result.out.find("\n  --                 the end of the options"), std::string::npos);
}

TEST_F(CommandsTest, VersionNamesTheProgramAndTouchesNoDevice) {
  // The version is printed whether the option stands alone, before a command or after -d. The
  // first element spells out its type because the loop deduces the list's element type from it;
  // the plain braces after it could not supply one.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"--version", "list"}, {"-d", "1", "--version"}}) {
    const Result result = Ctl(args, DefaultCards());
    EXPECT_EQ(result.status, 0);
    // TVFM_VERSION has to be a string literal, as it is joined to its neighbours when compiled.
    EXPECT_EQ(result.out, "tvfm-ctl " TVFM_VERSION "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(sim::Cards().empty()) << "the system was set up";
  }
}

}  // namespace
