/*
 * Drives tvfm-ctl command lines against simulated cards and checks the exit status, the output and
 * the exact bytes of the saved-station file. Longer scenarios are tables of Steps that Run plays
 * in order, so the file one step leaves is the input of the next. A status of 1 marks a command
 * that failed at its work, and 2 a usage error or a station file that cannot be read. Where a test
 * must know what the receiver was asked, it reads the log of device calls, cleared just before the
 * run it inspects.
 */
#include <gtest/gtest.h>

#include "favourites_fixture.h"
#include "tuned_frequency.h"

namespace {

// One run of a scenario: its arguments, its status, the end of its standard output, its
// standard error and the file afterwards (nullopt: no file).
struct Step {
  std::vector<std::string> args;
  int status;
  // Compared with ends_with, so that what play prints first need not be spelled out; an empty
  // string therefore accepts any output.
  std::string outEnd;
  std::string err;
  // Compared whole, line ends included. A file that exists but holds nothing is an empty string,
  // which differs from nullopt.
  std::optional<std::string> fileAfter;
};

class FavouritesCommandsTest : public FavouritesTest {
 protected:
  // The steps depend on each other through the station file: reordering or removing one changes
  // what the later ones must expect. Mismatches are reported with EXPECT, so the remaining steps
  // still run and may fail as a consequence of the first.
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      std::string title;
      for (const std::string& arg : step.args) title += arg + " ";
      // All steps share the same EXPECT lines, so the trace with the joined arguments is what
      // tells which step failed.
      SCOPED_TRACE(title);
      const Result result = Ctl(step.args, DefaultCards());
      EXPECT_EQ(result.status, step.status);
      EXPECT_TRUE(result.out.ends_with(step.outEnd)) << result.out;
      EXPECT_EQ(result.err, step.err);
      EXPECT_EQ(FileText(), step.fileAfter);
    }
  }
  // The form of a failure that names its command, as in "tvfm-ctl: forget: no station is saved as
  // ...". Usage errors add a pointer to --help and are written out where they are tested.
  std::string Failure(const std::string& command, const std::string& message) {
    return "tvfm-ctl: " + command + ": " + message + "\n";
  }
};

// Follows one file through its life. A new name is appended, and its frequency is written with two
// decimals whatever was typed (94.2 becomes 94.20). Saving a known name rewrites its line in
// place, so Radio One stays first when it moves from 104.00 to 106.70. A failed tune or forget
// returns 1 and leaves the bytes alone, and forgetting the last station leaves the file in
// existence.
TEST_F(FavouritesCommandsTest, SaveListTuneAndForgetKeepTheFileBetweenRuns) {
  const std::string one = "104.00\tRadio One\n";
  const std::string both = "104.00\tRadio One\n94.20\tJazz\n";
  Run({
      {{"stations"}, 0, "", "", std::nullopt},
      {{"play", "tune", "104", "save", "Radio One"},
       0,
       "frequency: 104.00\nname: Radio One\nfrequency: 104.00\n",
       "",
       one},
      {{"play", "tune", "94.2", "save", "Jazz"}, 0, "name: Jazz\nfrequency: 94.20\n", "", both},
      {{"stations"}, 0, "104.00\tRadio One\n94.20\tJazz\n", "", both},
      {{"play", "tune", "Jazz", "signal"},
       0,
       "name: Jazz\nfrequency: 94.20\nsignal: 1\nstereo: no\nrds: no\n",
       "",
       both},
      {{"play", "tune", "Pop"},
       1,
       "",
       Failure("tune", "no station is saved as \"Pop\" (see tvfm-ctl stations)"),
       both},
      // Saving a name again moves it: its line keeps its place.
      {{"play", "tune", "106.7", "save", "Radio One"},
       0,
       "name: Radio One\nfrequency: 106.70\n",
       "",
       "106.70\tRadio One\n94.20\tJazz\n"},
      {{"forget", "Radio One"}, 0, "name: Radio One\nfrequency: 106.70\n", "", "94.20\tJazz\n"},
      {{"forget", "Radio One"},
       1,
       "",
       Failure("forget", "no station is saved as \"Radio One\""),
       "94.20\tJazz\n"},
      {{"forget", "Jazz"}, 0, "", "", ""},
  });
}

// Checks the request that reaches the device, not just the printed frequency: the name must be
// resolved through the file to 103.40 MHz, which is 103400000 Hz.
TEST_F(FavouritesCommandsTest, TuneByNameSendsTheSavedFrequency) {
  WriteFile("103.40\tTalk\n");
  Log().Clear();
  const Result result = Ctl({"play", "tune", "Talk"}, DefaultCards());
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::uint32_t> tuned;
  // TunedHz yields a value just for records that set a frequency; the others are skipped.
  for (const auto& record : Log().Records()) {
    if (const auto hz = TunedHz(record)) tuned.push_back(*hz);
  }
  // Must stop the test here, as back() on an empty vector is undefined.
  ASSERT_FALSE(tuned.empty());
  EXPECT_EQ(tuned.back(), 103'400'000u);
}

// The refused names are those that the command line could not give back to tune: an empty word, a
// number in any notation (1e2 would be tuned to as 100 MHz) and a word that reads as an option.
TEST_F(FavouritesCommandsTest, SaveNeedsANameAndStartsTheReceiverBeforePlay) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"save"}, "save needs a station's name"},
      {{"save", ""}, "save: a station's name cannot be empty"},
      {{"save", "104.5"}, "save: a station's name cannot be a number, which tune takes for MHz"},
      {{"save", "1e2"}, "save: a station's name cannot be a number, which tune takes for MHz"},
      {{"save", "-x"}, "save: a station's name cannot begin with -, as an option does"},
      {{"forget"}, "forget needs a station's name"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    const Result result = Ctl(c.args, DefaultCards());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tvfm-ctl: " + c.message + " (see tvfm-ctl --help)\n");
  }
  // Checked after all the refusals together: not one of them may have created the file.
  EXPECT_EQ(FileText(), std::nullopt);

  // What save keeps is where the receiver listens: a frequency kept for play is played first.
  const Result beforePlay = Ctl({"tune", "104", "save", "News"}, DefaultCards());
  EXPECT_EQ(beforePlay.status, 0) << beforePlay.err;
  EXPECT_EQ(beforePlay.out, "kept for play: 104.00\nname: News\nfrequency: 104.00\n");
  // The command line has no play, so the FM radio mode shows that save itself brought the receiver
  // up before it took the frequency.
  EXPECT_EQ(sim::Cards().at(0)->tunerMode, platform::KSPROPERTY_TUNER_MODE_FM_RADIO);
  EXPECT_EQ(FileText(), "104.00\tNews\n");
}

// A word is a frequency if the whole of it parses as a number, and a name otherwise. So 1LIVE is
// looked up in the file in spite of its leading digit, while 942e-1 is tuned to as 94.20.
TEST_F(FavouritesCommandsTest, WordsThatAreNotNumbersAreNames) {
  // A name may begin with a digit; a number of any form is still a frequency, and tuned to.
  WriteFile("87.50\t1LIVE\n");
  const Result name = Ctl({"play", "tune", "1LIVE"}, DefaultCards());
  EXPECT_EQ(name.status, 0) << name.err;
  EXPECT_TRUE(name.out.ends_with("name: 1LIVE\nfrequency: 87.50\n")) << name.out;
  const struct {
    const char* word;
    std::string frequency;
  } numbers[] = {{"1e2", "100.00"}, {"+1.04E2", "104.00"}, {"942e-1", "94.20"}};
  for (const auto& number : numbers) {
    SCOPED_TRACE(number.word);
    const Result tuned = Ctl({"play", "tune", number.word}, DefaultCards());
    EXPECT_EQ(tuned.status, 0) << tuned.err;
    EXPECT_TRUE(tuned.out.ends_with("frequency: " + number.frequency + "\n")) << tuned.out;
  }
  // 1e3 is a number, 1000 MHz, so it is refused for its range with status 2 and is not looked up
  // as a name, which would fail with status 1.
  const Result outside = Ctl({"play", "tune", "1e3"}, DefaultCards());
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.err,
            "tvfm-ctl: tune: \"1e3\" is not a frequency strictly between 70 and 110 MHz (see "
            "tvfm-ctl --help)\n");
}

TEST_F(FavouritesCommandsTest, CommentsAndBlankLinesAreKeptAsWritten) {
  // Lines as a person may write them: a frequency without decimals, a CR LF end that must not
  // become part of the name, an indented comment, and a space in place of the tab.
  const std::string before =
      "# my stations\n"
      "\n"
      "104\tRadio One\r\n"
      "  # indented comment\n"
      "94.2 Jazz\n";
  WriteFile(before);
  Run({
      {{"stations"}, 0, "104.00\tRadio One\n94.20\tJazz\n", "", before},
      {{"play", "tune", "99.1", "save", "Rock"},
       0,
       "name: Rock\nfrequency: 99.10\n",
       "",
       before + "99.10\tRock\n"},
      {{"play", "tune", "87.5", "save", "Jazz"},
       0,
       "name: Jazz\nfrequency: 87.50\n",
       "",
       "# my stations\n\n104\tRadio One\r\n  # indented comment\n87.50\tJazz\n99.10\tRock\n"},
      {{"forget", "Radio One"},
       0,
       "frequency: 104.00\n",
       "",
       "# my stations\n\n  # indented comment\n87.50\tJazz\n99.10\tRock\n"},
  });
}

// One bad line stops every command in the table, even when the station it asks for is on a good
// line: the file is never half understood and then rewritten.
TEST_F(FavouritesCommandsTest, AnUnreadableLineIsNamedAndTheFileLeftAsItWas) {
  const struct {
    const char* line;
    std::string reason;
  } lines[] = {
      {"104.00", "not a frequency and a name separated by a tab"},
      {"\tNews", "not a frequency and a name separated by a tab"},
      {"abc\tNews", "\"abc\" is not a frequency strictly between 70 and 110 MHz"},
      {"110\tNews", "\"110\" is not a frequency strictly between 70 and 110 MHz"},
      {"abc Bad", "\"abc\" is not a frequency strictly between 70 and 110 MHz"},
      {"1e3\tNews", "\"1e3\" is not a frequency strictly between 70 and 110 MHz"},
      {"104.00\t", "the station has no name"},
      {"104.00\tNews\\q", "the name has a backslash that begins no escape"},
      {"104.00\tNews\\uD800", "the name has a backslash that begins no escape"},
      {"94.20\tJazz", "the name is saved on an earlier line already"},
  };
  // Commands that just read the file and commands that would change it, with a saved name and an
  // unknown one.
  const std::vector<std::vector<std::string>> runs = {
      {"stations"},
      {"forget", "Jazz"},
      {"play", "tune", "Jazz"},
      {"play", "tune", "Pop"},
      {"play", "tune", "104", "save", "Pop"},
      {"play", "scan", "--save"},
  };
  for (const auto& bad : lines) {
    // The comment counts as a line too, so the bad line is number 3, as the expected message says.
    const std::string text = "# mine\n94.20\tJazz\n" + std::string(bad.line) + "\n";
    WriteFile(text);
    for (const auto& args : runs) {
      SCOPED_TRACE(std::string(bad.line) + " / " + args.back());
      Log().Clear();
      const Result result = Ctl(args, DefaultCards());
      EXPECT_EQ(result.status, 2);
      // Finds the command that the message must blame. Without play it is the first word. "play
      // tune NAME" blames tune, which needs the file for the name. Otherwise it is the last word
      // but one: save in "play tune 104 save Pop", scan in "play scan --save". A new entry in runs
      // has to fit one of these shapes.
      const std::string command =
          args[0] == "play" ? args[1] == "tune" && args.size() == 3 ? "tune" : args[args.size() - 2]
                            : args[0];
      const std::string expected = File().string() + ":3: " + bad.reason;
      // The file is read before any device is touched: no play ran, nothing was asked of a card.
      EXPECT_EQ(result.err, Failure(command, expected));
      EXPECT_EQ(result.out, "");
      // The streamed front() is evaluated only when the check fails, that is, when there is a
      // first record.
      EXPECT_TRUE(Log().Records().empty()) << Log().Records().front().Text();
      EXPECT_EQ(FileText(), text);
    }
  }
}

// Takes each name through save, the file, stations, JSON, tune and forget. The file holds the same
// escaped form as the plain output, so a name with a newline still fills one line, and a doubled
// backslash keeps a real backslash apart from an escape.
TEST_F(FavouritesCommandsTest, NamesAreDataKeptByteForByteAndShownEscaped) {
  const struct {
    std::string name;
    std::string shown;  // in the plain output
    std::string json;   // in the JSON document
  } names[] = {
      {"Radio\nOne", "Radio\\nOne", "\"Radio\\nOne\""},
      {" Tab\there ", " Tab\\there ", "\" Tab\\there \""},
      {"back\\slash", "back\\\\slash", "\"back\\\\slash\""},
      {"%s%n", "%s%n", "\"%s%n\""},
      {"\x1b[31mred", "\\x1B[31mred", "\"\\u001B[31mred\""},
      {"k\xC3\xB6ln \xE2\x80\xAE", "k\xC3\xB6ln \\u202E", "\"k\xC3\xB6ln \xE2\x80\xAE\""},
      {"bad\xFFutf", "bad\\xFFutf", "\"bad\xEF\xBF\xBDutf\""},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.shown);
    // Starts each name with no file, so that the whole file can be compared with a single line.
    std::filesystem::remove(File());
    const Result saved = Ctl({"play", "tune", "104", "save", c.name}, DefaultCards());
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(saved.out.ends_with("name: " + c.shown + "\nfrequency: 104.00\n")) << saved.out;
    EXPECT_EQ(FileText(), "104.00\t" + c.shown + "\n");
    EXPECT_EQ(Ctl({"stations"}, {}).out, "104.00\t" + c.shown + "\n");
    // JSON has its own escapes and cannot carry the byte FF, which becomes U+FFFD there; the file
    // keeps it as \xFF, so tune and forget can still match the original bytes.
    const Result json = Ctl({"--json", "stations"}, {});
    EXPECT_NE(json.out.find("{\"frequency\": 104.00, \"name\": " + c.json + "}"), std::string::npos)
        << json.out;
    // Read back from the file, the name is the one saved.
    const Result tuned = Ctl({"play", "tune", c.name}, DefaultCards());
    EXPECT_EQ(tuned.status, 0) << tuned.err;
    const Result forgotten = Ctl({"forget", c.name}, {});
    EXPECT_EQ(forgotten.status, 0) << forgotten.err;
    EXPECT_EQ(FileText(), "");
  }
}

TEST_F(FavouritesCommandsTest, StationsAsJson) {
  WriteFile("# mine\n104.00\tRadio One\n94.2\tJazz\n");
  const Result result = Ctl({"--json", "stations"}, {});
  EXPECT_EQ(result.status, 0);
  // The document is compared as one string, so the order of its members and the spaces count. The
  // path is inserted as it is, which relies on it holding no character that JSON escapes.
  EXPECT_EQ(result.out, "{\"status\": 0, \"results\": [{\"command\": \"stations\", \"file\": \"" +
                            File().string() +
                            "\", \"stations\": [{\"frequency\": 104.00, \"name\": \"Radio One\"}, "
                            "{\"frequency\": 94.20, \"name\": \"Jazz\"}]}], \"error\": null}\n");
}

// The scan finds six stations. 104.00 is in the file already, so five are added after it in
// ascending order, and a second scan adds none.
TEST_F(FavouritesCommandsTest, ScanSaveAddsEachStationFoundUnderItsFrequency) {
  const std::string all =
      "104.00\tMy Favourite\n"
      "87.50\t87.50\n94.20\t94.20\n99.10\t99.10\n103.40\t103.40\n106.70\t106.70\n";
  WriteFile("104.00\tMy Favourite\n");
  Run({
      // A station saved already at its frequency keeps its name.
      {{"play", "scan", "--save"}, 0, "106.70\t1\nsaved: 5\n", "", all},
      {{"play", "scan", "--save"}, 0, "saved: 0\n", "", all},
      // The frequency is a name that tune reaches as a number, and forget by name.
      {{"forget", "99.10"},
       0,
       "name: 99.10\nfrequency: 99.10\n",
       "",
       "104.00\tMy Favourite\n87.50\t87.50\n94.20\t94.20\n103.40\t103.40\n106.70\t106.70\n"},
  });
  // Without --save the file is not touched.
  std::filesystem::remove(File());
  // Runs with no file present, so that a scan which wrote one unasked would show.
  const Result plain = Ctl({"play", "scan"}, DefaultCards());
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out.find("saved"), std::string::npos);
  EXPECT_EQ(FileText(), std::nullopt);
}

// With --names a station is kept under its name where save would take it and no favourite has
// it; of two that send one name, the stronger takes it. Every other station is kept under its
// frequency.
TEST_F(FavouritesCommandsTest, ScanSaveWithNamesKeepsEachStationUnderItsName) {
  const auto named = [](std::uint32_t hz, int strength, const char* name) {
    return sim::Station{hz, strength, sim::StationRds{name, 1, ""}};
  };
  // Each station stands for one rule of naming. 100.00 is saved as Mine already and keeps that
  // name although it now sends Other, so seven of the eight are added. The weaker Twin comes lower
  // in the band than the stronger one, so giving the name to the first one met would fail the
  // test.
  const std::vector<sim::DeviceConfig> cards = {Tuner(u"Card", {
                                                                   named(88'000'000, 2, " Sim FM "),
                                                                   named(90'000'000, 1, "12345"),
                                                                   named(92'000'000, 1, "-Pop"),
                                                                   named(94'000'000, 1, "Mine"),
                                                                   named(96'000'000, 1, "Twin"),
                                                                   named(98'000'000, 3, "Twin"),
                                                                   named(100'000'000, 2, "Other"),
                                                                   {102'000'000, 1},
                                                               })};
  WriteFile("# kept\n100.00\tMine\n");
  const Result result = Ctl({"play", "scan", "--names", "--seconds", "0", "--save"}, cards);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with("102.00\t1\t\nsaved: 7\n")) << result.out;
  EXPECT_EQ(FileText(),
            "# kept\n100.00\tMine\n"
            "88.00\tSim FM\n"  // its padding left out
            "90.00\t90.00\n"   // a number, which tune takes for MHz
            "92.00\t92.00\n"   // an option's dash
            "94.00\t94.00\n"   // the favourite at 100.00 keeps its name
            "96.00\t96.00\n"   // the stronger one at 98.00 has it
            "98.00\tTwin\n"
            "102.00\t102.00\n");  // no RDS
  EXPECT_EQ(result.err, "");
}

// Saving is all or nothing: the stations found before the device failed are not written, and no
// file appears.
TEST_F(FavouritesCommandsTest, ScanSaveKeepsNothingFromAFailedScan) {
  // A frequency request well into the scan, after the first stations were found.
  Log().FailCall("IKsPropertySet", "Set", platform::E_FAIL, 200, "PROPSETID_TUNER, 4, 32, 56");
  const Result result = Ctl({"play", "scan", "--save"}, DefaultCards());
  Log().ClearFaults();
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("tvfm-ctl: scan: Sim TV Card: the device failed at "))
      << result.err;
  EXPECT_EQ(FileText(), std::nullopt);
}

TEST_F(FavouritesCommandsTest, TheFileIsUnderHomeWithoutAnAbsoluteXdgConfigHome) {
  const char* home = std::getenv("HOME");
  // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
  const std::string oldHome = home ? home : "";
  setenv("HOME", Home().c_str(), 1);
  // An empty or relative XDG_CONFIG_HOME counts as not set, and .config under HOME is used. The
  // second round saves the same name again, which replaces its line.
  for (const char* configHome : {"", "relative/dir"}) {
    SCOPED_TRACE(configHome);
    setenv("XDG_CONFIG_HOME", configHome, 1);
    const Result result = Ctl({"play", "tune", "104", "save", "News"}, DefaultCards());
    EXPECT_EQ(result.status, 0) << result.err;
    std::ifstream file(Home() / ".config" / "tvfm" / "stations");
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, "104.00\tNews");
  }
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  const Result nowhere = Ctl({"stations"}, {});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.err,
            Failure("stations", "no folder for settings: neither XDG_CONFIG_HOME nor HOME is set"));
  // The environment belongs to the whole process, so HOME is put back for the tests that run after
  // this one.
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
