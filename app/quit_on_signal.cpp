#include "app/quit_on_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t writeEnd = -1;
sigset_t caught;  // the stop signals that the handler took over

extern "C" void OnStopSignal(int signal) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(signal);
  // A full pipe already holds a signal that the loop has yet to take.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  for (const int stop : kStopSignals) {
    if (sigismember(&caught, stop) == 1) sigaction(stop, &fallback, nullptr);
  }
  errno = savedErrno;
}

}  // namespace

QuitOnSignal::QuitOnSignal(std::function<void()> action) : action_(std::move(action)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // then the signals keep their way
  writeEnd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignal::Take);

  sigemptyset(&caught);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    Previous& previous = previous_[i];
    previous.signal = kStopSignals[i];
    previous.caught = sigaction(previous.signal, nullptr, &previous.action) == 0 &&
                      previous.action.sa_handler != SIG_IGN;
    if (previous.caught) sigaddset(&caught, previous.signal);
  }
  struct sigaction handler = {};
  handler.sa_handler = OnStopSignal;
  handler.sa_mask = caught;       // two that come together: the second finds the default
  handler.sa_flags = SA_RESTART;  // the system calls of the loop and the devices go on
  for (const Previous& previous : previous_) {
    if (previous.caught) sigaction(previous.signal, &handler, nullptr);
  }
}

QuitOnSignal::~QuitOnSignal() {
  for (const Previous& previous : previous_) {
    if (previous.caught) sigaction(previous.signal, &previous.action, nullptr);
  }
  sigemptyset(&caught);
  writeEnd = -1;
  delete notifier_;
  for (const int end : pipe_) {
    if (end >= 0) ::close(end);
  }
}

void QuitOnSignal::DefaultAction() {
  QCoreApplication::exit(0);
}

void QuitOnSignal::Take() {
  char bytes[16];
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  action_();
}
