#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Runs the real tvfm-ctl in a child process, with its standard output and error on pipes, for
// what only the process shows: the environment it reads, signals, a broken output.
class Program {
 public:
  enum class Output {
    Pipe,          // a pipe that the test reads
    Full,          // a pipe already full, so that the first write waits until the test reads
    Closed,        // a pipe whose reader has gone before the program starts
    DeviceFull,    // /dev/full: every write fails with ENOSPC
    NoDescriptor,  // descriptor 1 not open at all: every write fails with EBADF
  };
  struct Options {
    std::vector<std::pair<std::string, std::string>>
        environment;  // TVFM_SIM is unset unless set here
    Output output = Output::Pipe;
    bool smallErrorPipe = false;  // a one-page error pipe, so that a long trace waits on the test
    std::vector<int> ignoredSignals = {};  // ignored when the program starts, as under nohup
    std::size_t addressSpaceLimit = 0;     // bytes, as ulimit -v sets it; 0 for none
    std::size_t fileSizeLimit = 0;  // bytes, as ulimit -f sets it (a disk that fills); 0 for none
    // Bytes, as ulimit -s sets it, which is also the stack of each thread that the program
    // starts; 0 to leave it.
    std::size_t stackLimit = 0;
    bool errorOnTerminal = false;  // standard error on a terminal (a pseudo-terminal, raw)
  };
  struct Exit {
    int status = -1;  // the exit status, or -1 when a signal ended the process or it hung
    int signal = 0;   // the signal that ended it
    std::string out;
    std::string err;
  };

  Program(std::vector<std::string> args, Options options);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Reads standard output (or error) until it holds text, and returns whether it did.
  bool WaitForOutput(const std::string& text);
  bool WaitForError(const std::string& text);
  void Signal(int signal);
  pid_t Pid() const { return pid_; }
  // Whether the program ignores or catches signal now, as the system reports it.
  bool Ignores(int signal) const;
  bool Catches(int signal) const;
  // The most address space that the program has taken so far, in bytes.
  std::size_t PeakAddressSpace() const;
  // Closes the test's end of standard output: the reader goes away.
  void CloseOutput();
  // Reads both streams to their end and waits for the process, 20 s at most.
  Exit Finish();

 private:
  bool WaitFor(int fd, std::string& text, const std::string& wanted);
  bool InMask(const std::string& field, int signal) const;
  std::string StatusField(const std::string& field) const;

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::size_t prefilled_ = 0;  // bytes in a Full output before the program's own
  Exit exit_;
};
