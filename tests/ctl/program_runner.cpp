/*
 * Starts the program in a forked child with its output streams redirected, and collects what it
 * writes. The constructor prepares the descriptors, then forks; the WaitFor methods read up to an
 * expected text, and Finish reads the rest and reaps the child. They all append to the same exit_,
 * so its texts hold the streams from their start. A descriptor or process number of -1 means that
 * there is nothing left to close or kill.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeLimit = std::chrono::seconds(20);

int Milliseconds(Clock::duration d) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

}  // namespace

Program::Program(std::vector<std::string> args, Options options) {
  int out[2] = {-1, -1}, err[2] = {-1, -1};
  if (options.errorOnTerminal) {
    if (openpty(&err[0], &err[1], nullptr, nullptr, nullptr) != 0) return;
    termios raw{};
    tcgetattr(err[1], &raw);
    cfmakeraw(&raw);  // the bytes as written, without a carriage return added to each newline
    tcsetattr(err[1], TCSANOW, &raw);
  } else if (pipe(err) != 0) {
    return;
  }
  if (options.smallErrorPipe) fcntl(err[1], F_SETPIPE_SZ, 4096);
  if (options.output == Output::DeviceFull) {
    out[1] = open("/dev/full", O_WRONLY);
  } else if (options.output == Output::NoDescriptor) {
    out[1] = -1;
  } else if (pipe(out) != 0) {
    return;
  }
  if (options.output == Output::Full) {
    // The kernel may round the size up, so the filler uses the capacity it returns. Without
    // O_NONBLOCK the write after the last one that fits would wait forever, as nobody reads yet;
    // the flag is cleared again because the child shares it and its own writes must wait.
    const int size = fcntl(out[1], F_SETPIPE_SZ, 4096);
    fcntl(out[1], F_SETFL, O_NONBLOCK);
    const std::string page(static_cast<std::size_t>(size > 0 ? size : 4096), '.');
    for (ssize_t n; (n = write(out[1], page.data(), page.size())) > 0;) prefilled_ += n;
    fcntl(out[1], F_SETFL, 0);
  }
  if (options.output == Output::Closed) {
    close(out[0]);
    out[0] = -1;
  }
  pid_ = fork();
  if (pid_ == 0) {
    if (out[1] >= 0) {
      dup2(out[1], 1);
    } else {
      close(1);
    }
    dup2(err[1], 2);
    // An ignored signal stays ignored across exec, whereas a handler would be reset.
    for (const int signal : options.ignoredSignals) ::signal(signal, SIG_IGN);
    // If the child kept the reading end, CloseOutput would leave a reader behind and the program's
    // writes would not fail.
    if (out[0] >= 0) close(out[0]);
    close(err[0]);
    unsetenv("TVFM_SIM");
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(TVFM_CTL_PROGRAM)};
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Last before the exec: the limit is the program's, and this copy of the test's process
    // may well be over it already, so that setenv above could not have grown the environment.
    if (options.addressSpaceLimit > 0) {
      const rlimit limit{options.addressSpaceLimit, options.addressSpaceLimit};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (options.fileSizeLimit > 0) {
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.stackLimit > 0) {
      const rlimit limit{options.stackLimit, options.stackLimit};
      setrlimit(RLIMIT_STACK, &limit);
    }
    execv(TVFM_CTL_PROGRAM, argv.data());
    // Reached only when execv failed; _exit skips the exit handlers and stdio buffers copied from
    // the test's process.
    _exit(127);
  }
  // While the test holds a writing end, reading never comes to the end of the stream.
  if (out[1] >= 0) close(out[1]);
  if (err[1] >= 0) close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

Program::~Program() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
}

bool Program::WaitFor(int fd, std::string& text, const std::string& wanted) {
  const auto deadline = Clock::now() + kTimeLimit;
  char c;
  while (text.find(wanted) == std::string::npos) {
    pollfd descriptor{fd, POLLIN, 0};
    if (poll(&descriptor, 1, Milliseconds(deadline - Clock::now())) != 1) return false;
    // One byte at a time, so that nothing after the wanted text is taken out of the pipe: a
    // program waiting on a full pipe is let on no further than needed.
    if (read(fd, &c, 1) != 1) return false;
    text += c;
  }
  return true;
}

bool Program::WaitForOutput(const std::string& text) {
  return WaitFor(out_, exit_.out, text);
}

bool Program::WaitForError(const std::string& text) {
  return WaitFor(err_, exit_.err, text);
}

void Program::Signal(int signal) {
  kill(pid_, signal);
}

// A field of /proc/PID/status, such as "SigIgn:\t0000000000000001", without its name.
std::string Program::StatusField(const std::string& field) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return line.substr(field.size() + 1);
  }
  return "";
}

// A mask such as "0000000000000001" has signal 1 in it.
bool Program::InMask(const std::string& field, int signal) const {
  const std::string mask = StatusField(field);
  // Signal n is bit n - 1: the mask 4002 (hexadecimal) holds SIGINT (2) and SIGTERM (15), since
  // shifting it by 1 or by 14 leaves the lowest bit set.
  return !mask.empty() && (std::stoull(mask, nullptr, 16) >> (signal - 1) & 1) != 0;
}

std::size_t Program::PeakAddressSpace() const {
  const std::string peak = StatusField("VmPeak");  // "    6492 kB"
  // stoull skips the leading blanks and stops before "kB": 6492 becomes 6647808 bytes.
  return peak.empty() ? 0 : std::stoull(peak) * 1024;
}

bool Program::Ignores(int signal) const {
  return InMask("SigIgn", signal);
}

bool Program::Catches(int signal) const {
  return InMask("SigCgt", signal);
}

void Program::CloseOutput() {
  close(out_);
  out_ = -1;
}

Program::Exit Program::Finish() {
  const auto deadline = Clock::now() + kTimeLimit;
  char buffer[4096];
  while ((out_ >= 0 || err_ >= 0) && Clock::now() < deadline) {
    // Both streams are polled together, since a program blocked on writing one would never end the
    // other. poll passes over a descriptor of -1, so a closed stream needs no special case.
    pollfd descriptors[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(descriptors, 2, Milliseconds(deadline - Clock::now())) <= 0) break;
    for (pollfd& descriptor : descriptors) {
      // A hang-up without data also sets revents; the read then returns 0 or fails, and the stream
      // is closed below.
      if (descriptor.fd < 0 || descriptor.revents == 0) continue;
      const ssize_t n = read(descriptor.fd, buffer, sizeof buffer);
      int& fd = descriptor.fd == out_ ? out_ : err_;
      std::string& text = descriptor.fd == out_ ? exit_.out : exit_.err;
      if (n > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fd);
        fd = -1;
      }
    }
  }
  if (out_ >= 0 || err_ >= 0) kill(pid_, SIGKILL);  // it hung
  int status = 0;
  waitpid(pid_, &status, 0);
  // The process is reaped, so its number may be reused; the destructor must not kill it.
  pid_ = -1;
  exit_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  exit_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // The filler went into the pipe before the program's output, so it is at the front; min covers a
  // run that ended before all of it was read.
  if (prefilled_ > 0) exit_.out.erase(0, std::min(prefilled_, exit_.out.size()));
  return exit_;
}
