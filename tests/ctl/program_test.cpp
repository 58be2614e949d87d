#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "address_sanitizer.h"
#include "program_runner.h"

// The program itself, for what only main() does: read the environment, catch signals, write
// to a real standard output.
namespace {

using Strings = std::vector<std::string>;
using Output = Program::Output;

Program::Exit RunToEnd(Strings args, Program::Options options) {
  return Program(std::move(args), std::move(options)).Finish();
}

Program::Options Sim(std::string cards, Output output = Output::Pipe) {
  return {{{"TVFM_SIM", std::move(cards)}}, output};
}

// Where in the text the lines come in this order, or npos.
std::size_t InOrder(const std::string& text, const Strings& lines, std::size_t from = 0) {
  for (const std::string& line : lines) {
    from = text.find(line, from);
    if (from == std::string::npos) return from;
  }
  return from;
}

const Strings kStopAndRestore = {"IMediaControl.Stop() -> S_OK",
                                 "IBasicAudio.put_Volume(-1000) -> S_OK"};

TEST(ProgramTest, ReadsTheCardsFromTvfmSim) {
  const Program::Exit exit = RunToEnd({"list"}, Sim("1"));
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.out, "0\tSim TV Card\t-\tsim\n1\tSim Webcam\t-\tsim\n");
  EXPECT_EQ(exit.err, "");

  EXPECT_EQ(RunToEnd({"list"}, {}).out, "");
}

// More devices than one environment string may hold at exec (128 KiB).
TEST(ProgramTest, ReadsTheCardsFromTheFileThatTvfmSimNames) {
  const std::string path = testing::TempDir() + "/tvfm-program-test-cards";
  std::string text;
  for (int i = 0; i < 10'000; ++i) text += "tuner:Sim TV Card " + std::to_string(i) + ";";
  std::ofstream(path) << text << "camera:Last\n";
  const Program::Exit exit = RunToEnd({"list"}, Sim("@" + path));
  std::remove(path.c_str());
  EXPECT_EQ(exit.status, 0) << exit.err;
  EXPECT_TRUE(exit.out.starts_with("0\tSim TV Card 0\t-\tsim\n1\tSim TV Card 1\t-\tsim\n"));
  EXPECT_TRUE(exit.out.ends_with("\n10000\tLast\t-\tsim\n"))
      << exit.out.substr(exit.out.size() > 100 ? exit.out.size() - 100 : 0);
}

TEST(ProgramTest, RefusesABadSettingWithStatusTwoBeforeAnyDevice) {
  // A FIFO without a writer, whose open would wait for one until the end of time.
  const std::string fifo = testing::TempDir() + "/tvfm-program-test-fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string variable, value, message;
  } cases[] = {
      {"TVFM_SIM", "radio:X",
       "TVFM_SIM: device 1 \"radio:X\": unknown kind \"radio\", expected \"tuner\" or \"camera\""},
      {"TVFM_SIM", "@/nonexistent/tvfm-cards",
       "TVFM_SIM=@/nonexistent/tvfm-cards: No such file or directory"},
      {"TVFM_SIM", "@" + fifo, "TVFM_SIM=@" + fifo + ": not a regular file (a FIFO)"},
      {"TVFM_V4L2_SETTLE_MS", "-1",
       "TVFM_V4L2_SETTLE_MS: \"-1\" is not a whole number of milliseconds from 0 to 500"},
      {"TVFM_V4L2_SETTLE_MS", "abc",
       "TVFM_V4L2_SETTLE_MS: \"abc\" is not a whole number of milliseconds from 0 to 500"},
      {"TVFM_V4L2_SETTLE_MS", "99999",
       "TVFM_V4L2_SETTLE_MS: \"99999\" is not a whole number of milliseconds from 0 to 500"},
      {"TVFM_V4L2_SETTLE_MS", "300ms",
       "TVFM_V4L2_SETTLE_MS: \"300ms\" is not a whole number of milliseconds from 0 to 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable + "=" + c.value);
    const Program::Exit exit = RunToEnd({"--trace", "list"}, {{{c.variable, c.value}}});
    EXPECT_EQ(exit.status, 2);
    EXPECT_EQ(exit.out, "");
    EXPECT_EQ(exit.err, "tvfm-ctl: " + c.message + "\n");
  }
  std::remove(fifo.c_str());
}

TEST(ProgramTest, CtrlCStopsTheGraphAndRestoresTheVolume) {
  Program program({"--trace", "play", "--wait", "list"}, Sim("1"));
  ASSERT_TRUE(program.WaitForOutput("signal: 2\n"));
  program.Signal(SIGINT);
  const Program::Exit exit = program.Finish();
  EXPECT_EQ(exit.status, 0) << exit.err;
  EXPECT_EQ(exit.out, "frequency: 103.40\nvolume: 9\nsignal: 2\n");  // the run ended with the play
  Strings calls = {"IMediaControl.Run() -> S_OK"};
  calls.insert(calls.end(), kStopAndRestore.begin(), kStopAndRestore.end());
  EXPECT_NE(InOrder(exit.err, calls), std::string::npos) << exit.err;
}

// SIGTERM and SIGHUP do what Ctrl-C does, wherever they come: a play wait ends normally; any
// other command ends within one step of its search or at its end, and the run with status 1.
// A signal that comes while a write waits (on a full pipe) must not lose that write or any
// later one.
TEST(ProgramTest, EverySignalStopsTheGraphAndRestoresTheVolumeWhereverItComes) {
  const struct {
    const char* title;
    Strings args;
    std::string cards;
    Output output;
    std::string signalAfter;  // on standard error, else on standard output
    int status;
    std::string out;
    Strings callsAfter;  // the calls after signalAfter, in this order
    std::string neverSent;
  } cases[] = {
      {"during play --wait, before another command",
       {"--trace", "play", "--wait", "list"},
       "1",
       Output::Pipe,
       "",
       0,
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       kStopAndRestore,
       ""},
      {"during scan, the last command",
       {"--trace", "play", "scan"},
       "1",
       Output::Pipe,
       "[property 4 FREQUENCY, 70000000 Hz]",
       1,
       "frequency: 103.40\nvolume: 9\nsignal: 2\n",
       kStopAndRestore,
       "110000000 Hz"},
      {"during seek, the last command",
       {"--trace", "play", "seek", "up"},
       "tuner:Card",
       Output::Pipe,
       "[property 4 FREQUENCY, 103500000 Hz]",
       1,
       "frequency: 103.40\nvolume: 9\nsignal: 0\n",
       kStopAndRestore,
       "109900000 Hz"},
      {"while tune, the last command, writes its result",
       {"--trace", "tune", "94.2"},
       "1",
       Output::Full,
       "[property 4 FREQUENCY, 94200000 Hz]",
       1,
       "kept for play: 94.20\n",
       {"IMediaControl.Stop() -> S_OK"},  // no level was read or set, so none is set back
       ""},
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(strsignal(signal)) + ", " + c.title);
      Program program(c.args, {{{"TVFM_SIM", c.cards}}, c.output, true});
      if (c.signalAfter.empty()) {
        ASSERT_TRUE(program.WaitForOutput("signal: 2\n"));
      } else {
        ASSERT_TRUE(program.WaitForError(c.signalAfter));
      }
      program.Signal(signal);
      const Program::Exit exit = program.Finish();
      EXPECT_EQ(exit.status, c.status) << exit.err;
      EXPECT_EQ(exit.out, c.out);
      const std::size_t signalled = exit.err.find(c.signalAfter);
      EXPECT_NE(InOrder(exit.err, c.callsAfter, signalled), std::string::npos) << exit.err;
      if (!c.neverSent.empty()) {
        EXPECT_EQ(exit.err.find(c.neverSent), std::string::npos) << "the search went on";
      }
      const std::string interrupted = "tvfm-ctl: interrupted\n";
      const bool endsInterrupted = exit.err.ends_with(interrupted);
      EXPECT_EQ(endsInterrupted, c.status == 1) << exit.err;
    }
  }
}

// A standard output that cannot be written fails the run with one line: a broken pipe as an
// interrupt does (the graph stopped, the volume set back; nothing starts once it is broken), a
// full device likewise.
TEST(ProgramTest, AFailedWriteToStandardOutputFailsTheRun) {
  const std::string brokenPipe = "tvfm-ctl: standard output: Broken pipe\n";
  const std::string deviceFull = "tvfm-ctl: standard output: No space left on device\n";
  const Strings played = {"IMediaControl.Run() -> S_OK", kStopAndRestore[0], kStopAndRestore[1]};
  const struct {
    const char* title;
    Strings args;
    Output output;
    bool closeAfterPlay;
    Strings calls;  // in this order
    std::string line;
  } cases[] = {
      {"the reader gone before the run",
       {"--trace", "play", "--wait"},
       Output::Closed,
       false,
       {},
       brokenPipe},
      {"the reader gone during play --wait",
       {"--trace", "play", "--wait"},
       Output::Pipe,
       true,
       played,
       brokenPipe},
      {"a full device", {"--trace", "play", "list"}, Output::DeviceFull, false, played, deviceFull},
      {"a full device for the JSON document",
       {"--trace", "--json", "play", "scan"},
       Output::DeviceFull,
       false,
       played,
       deviceFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Program program(c.args, Sim("1", c.output));
    if (c.closeAfterPlay) {
      ASSERT_TRUE(program.WaitForOutput("signal: 2\n"));
      program.CloseOutput();
    }
    const Program::Exit exit = program.Finish();
    EXPECT_EQ(exit.status, 1) << exit.err;
    if (c.calls.empty()) {
      EXPECT_EQ(exit.err.find("IMediaControl.Run()"), std::string::npos) << exit.err;
    } else {
      EXPECT_NE(InOrder(exit.err, c.calls), std::string::npos) << exit.err;
    }
    EXPECT_TRUE(exit.err.ends_with(c.line)) << exit.err;
    EXPECT_EQ(exit.err.find("tvfm-ctl: "), exit.err.size() - c.line.size()) << "one line";
  }
}

}  // namespace

// --help and --version that could not be written fail as any other write does.
TEST(ProgramTest, HelpAndVersionFailWhenStandardOutputCannotBeWritten) {
  const std::pair<Output, std::string> outputs[] = {
      {Output::DeviceFull, "No space left on device"},
      {Output::NoDescriptor, "Bad file descriptor"},
      {Output::Closed, "Broken pipe"},
  };
  for (const char* option : {"--help", "--version"}) {
    for (const auto& [output, reason] : outputs) {
      SCOPED_TRACE(std::string(option) + ", " + reason);
      const Program::Exit exit = RunToEnd({option}, {{}, output});
      EXPECT_EQ(exit.status, 1);
      EXPECT_EQ(exit.err, "tvfm-ctl: standard output: " + reason + "\n");
    }
  }
  const Program::Exit written = RunToEnd({"--version"}, {});
  EXPECT_EQ(written.status, 0);
  EXPECT_TRUE(written.out.starts_with("tvfm-ctl ")) << written.out;
}

// While the program waits on a full standard output, every signal it gets stays pending for
// it: what one signal and then another do shows without any race with its own end.
const Strings kPlayWait = {"--trace", "play", "--wait"};
const std::string kPlaying = "IMediaControl.Run() -> S_OK";

Program::Options OnAFullOutput(std::vector<int> ignoredSignals = {}) {
  return {{{"TVFM_SIM", "1"}}, Output::Full, false, std::move(ignoredSignals)};
}

// A signal that the starter ignored stays ignored (nohup tvfm-ctl play --wait survives the
// hang-up); the others still end the play as before.
TEST(ProgramTest, ASignalIgnoredAtTheStartStaysIgnored) {
  for (const int ignored : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(ignored));
    const int other = ignored == SIGINT ? SIGTERM : SIGINT;
    Program program(kPlayWait, OnAFullOutput({ignored}));
    ASSERT_TRUE(program.WaitForError(kPlaying));
    EXPECT_TRUE(program.Ignores(ignored));
    EXPECT_TRUE(program.Catches(other));
    program.Signal(ignored);
    program.Signal(other);  // the first signal that counts: the normal end of the play
    const Program::Exit exit = program.Finish();
    EXPECT_EQ(exit.signal, 0);
    EXPECT_EQ(exit.status, 0) << exit.err;
    EXPECT_EQ(exit.out, "frequency: 103.40\nvolume: 9\nsignal: 2\n");
    EXPECT_NE(InOrder(exit.err, kStopAndRestore), std::string::npos) << exit.err;
  }
}

// A second signal ends the process at once, whichever two they are.
TEST(ProgramTest, ASecondSignalOfAnyKindEndsTheProcessAtOnce) {
  const std::pair<int, int> pairs[] = {
      {SIGINT, SIGTERM}, {SIGTERM, SIGHUP}, {SIGHUP, SIGINT}, {SIGTERM, SIGINT}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(std::string(strsignal(first)) + ", then " + strsignal(second));
    Program program(kPlayWait, OnAFullOutput());
    ASSERT_TRUE(program.WaitForError(kPlaying));
    program.Signal(first);
    program.Signal(second);
    const Program::Exit exit = program.Finish();
    EXPECT_EQ(exit.status, -1) << exit.err;
    // Two that come together are taken lowest first: the one not taken ends the process.
    EXPECT_TRUE(exit.signal == first || exit.signal == second) << exit.signal;
  }
}

// Memory that runs out, as under ulimit -v: one line and status 1, not an abort. The limit lets
// the program start as on one card, and the cards of TVFM_SIM then take more than it.
TEST(ProgramTest, MemoryRunningOutUnderALimitEndsTheRunWithOneLine) {
#if defined(TVFM_ADDRESS_SANITIZER)
  GTEST_SKIP() << "AddressSanitizer needs far more address space than any limit here";
#endif
  Program started(kPlayWait, Sim("1"));
  ASSERT_TRUE(started.WaitForOutput("signal: 2\n"));
  const std::size_t startedIn = started.PeakAddressSpace();
  ASSERT_GT(startedIn, 0u);
  started.Signal(SIGINT);
  ASSERT_EQ(started.Finish().status, 0);

  std::string cards;
  for (int i = 0; i < 10000; ++i) cards += (i ? ";tuner:C" : "tuner:C") + std::to_string(i);
  Program::Options options = Sim(cards);
  options.addressSpaceLimit = startedIn + (2 << 20);
  const Program::Exit exit = RunToEnd({"list"}, options);
  EXPECT_EQ(exit.signal, 0) << exit.err;
  EXPECT_EQ(exit.status, 1) << exit.err;
  EXPECT_EQ(exit.err, "tvfm-ctl: out of memory\n");
}
