#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>
#include <functional>

// SIGTERM, SIGHUP and SIGINT end the program as closing its window does. The handler only
// writes to a pipe; the event loop watches the pipe and then runs the action, by default
// QCoreApplication::exit(0), which ends every running loop, so that main() destroys the window
// and the window releases its graph. A signal that was ignored at the start (nohup) stays
// ignored. After the first signal a second one of the three ends the process at once, should
// the window not get back to its loop. One object at a time; it gives the signals back as they
// were when it goes.
class QuitOnSignal : public QObject {
  Q_OBJECT

 public:
  explicit QuitOnSignal(std::function<void()> action = DefaultAction);
  ~QuitOnSignal() override;
  QuitOnSignal(const QuitOnSignal&) = delete;
  QuitOnSignal& operator=(const QuitOnSignal&) = delete;

  static void DefaultAction();

 private:
  void Take();

  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> action_;
  struct Previous {
    int signal;
    bool caught;
    struct sigaction action;
  };
  Previous previous_[3] = {};
};
