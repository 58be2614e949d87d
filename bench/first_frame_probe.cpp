// Preloaded into a Qt program (LD_PRELOAD) by bench/startup.sh: when the program's first window
// has painted its first frame, prints how long after STARTUP_T0_NS (CLOCK_MONOTONIC, set by
// startup_launch just before it started the program) that was, the processor time that the
// process used until then (all its threads) and its peak resident memory, and ends the
// process. The same probe goes into tvfm and the minimal window.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// VmHWM from /proc/self/status, in KiB.
long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

void Report() {
  const char* t0 = std::getenv("STARTUP_T0_NS");
  const long long us = t0 ? (NowNs() - std::atoll(t0)) / 1000 : -1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL +
                          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  std::printf("first_frame_us=%lld\ncpu_us=%lld\npeak_rss_kib=%ld\n", us, cpuUs,
              PeakResidentKib());
  std::fflush(stdout);
  std::_Exit(0);
}

class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    // A window's paint event comes before its children's; the frame is flushed to the window
    // when the whole paint is done, so the report waits for the event loop to come back.
    if (!seen_ && event->type() == QEvent::Paint && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
      seen_ = true;
      QMetaObject::invokeMethod(this, &Report, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void Install() {
  QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
