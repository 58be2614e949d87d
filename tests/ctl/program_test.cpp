#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

// The program itself, for what only main() does: read TVFM_SIM and catch Ctrl-C.
namespace {

struct Exit {
  int status = -1;  // the exit status, or -1 when a signal ended the process
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Runs tvfm-ctl with TVFM_SIM set as given (unset for nullopt). With interruptAfter, sends
// SIGINT as soon as standard output holds that text.
Exit RunProgram(std::vector<std::string> args, std::optional<std::string> tvfmSim,
                std::optional<std::string> interruptAfter = std::nullopt) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    if (tvfmSim) {
      setenv("TVFM_SIM", tvfmSim->c_str(), 1);
    } else {
      unsetenv("TVFM_SIM");
    }
    std::vector<char*> argv{const_cast<char*>(TVFM_CTL_PROGRAM)};
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(TVFM_CTL_PROGRAM, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Exit exit;
  if (interruptAfter) {
    char c;
    while (exit.out.find(*interruptAfter) == std::string::npos && read(out[0], &c, 1) == 1) {
      exit.out += c;
    }
    kill(pid, SIGINT);
  }
  exit.out += ReadAll(out[0]);
  exit.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exit;
}

TEST(ProgramTest, ReadsTheCardsFromTvfmSim) {
  const Exit exit = RunProgram({"list"}, "1");
  EXPECT_EQ(exit.status, 0);
  EXPECT_EQ(exit.out, "0\tSim TV Card\n1\tSim Webcam\n");
  EXPECT_EQ(exit.err, "");

  EXPECT_EQ(RunProgram({"list"}, std::nullopt).out, "");
}

TEST(ProgramTest, RefusesAMalformedTvfmSimWithStatusTwo) {
  const Exit exit = RunProgram({"list"}, "radio:X");
  EXPECT_EQ(exit.status, 2);
  EXPECT_EQ(exit.out, "");
  EXPECT_EQ(exit.err,
            "tvfm-ctl: TVFM_SIM: device 1 \"radio:X\": unknown kind \"radio\", expected \"tuner\" "
            "or \"camera\"\n");
}

TEST(ProgramTest, CtrlCStopsTheGraphAndRestoresTheVolume) {
  const Exit exit = RunProgram({"--trace", "play", "--wait", "list"}, "1", "signal: 2\n");
  EXPECT_EQ(exit.status, 0) << exit.err;
  EXPECT_EQ(exit.out, "volume: 9\nsignal: 2\n");  // the run ended with the play
  const std::size_t run = exit.err.find("IMediaControl.Run() -> S_OK");
  const std::size_t stop = exit.err.find("IMediaControl.Stop() -> S_OK", run);
  const std::size_t volume = exit.err.find("IBasicAudio.put_Volume(-1000) -> S_OK", stop);
  EXPECT_NE(run, std::string::npos) << exit.err;
  EXPECT_NE(stop, std::string::npos) << exit.err;
  EXPECT_NE(volume, std::string::npos) << exit.err;
}

}  // namespace
