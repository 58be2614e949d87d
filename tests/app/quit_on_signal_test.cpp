#include "app/quit_on_signal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "form_fixture.h"
#include "platform/sim/sim_syntax.h"

namespace {

// What the process does with signal now.
void (*Disposition(int signal))(int) {
  struct sigaction current = {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

// Sets signal to ignored for the test, and back to its default after it.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int signal) : signal_(signal) { ::signal(signal_, SIG_IGN); }
  ~IgnoredSignal() { ::signal(signal_, SIG_DFL); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int signal_;
};

// The program's action, QCoreApplication::exit(0), would also end every loop that a later
// test runs, so each test ends a loop of its own. A loop that the signal did not end is ended
// after a while with -1, so that the test fails rather than hangs.
class QuitOnSignalTest : public FormTest {
 protected:
  QEventLoop loop;
  std::function<void()> EndLoop() {
    return [this] { loop.exit(0); };
  }
  int RunLoop() {
    QTimer::singleShot(std::chrono::seconds(20), &loop, [this] { loop.exit(-1); });
    return loop.exec();
  }
};

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The signal ends the loop with 0, the window then goes as after a close and takes the graph
// with it; a second signal would find the default, and the signals are given back after.
TEST_F(QuitOnSignalTest, ASignalEndsTheLoopSoThatTheWindowReleasesTheGraph) {
  for (const int signal : kStopSignals) {
    SCOPED_TRACE(strsignal(signal));
    Install(sim::DefaultCards());
    TForm1& form = CreateForm();
    QTest::keyClick(form.lbTuners, Qt::Key_Down);
    form.Button1->click();
    ASSERT_TRUE(sim::Cards().front()->running);
    {
      const QuitOnSignal quit(EndLoop());
      for (const int stop : kStopSignals) EXPECT_NE(Disposition(stop), SIG_DFL);
      raise(signal);
      EXPECT_EQ(RunLoop(), 0);
      for (const int stop : kStopSignals) EXPECT_EQ(Disposition(stop), SIG_DFL);
      DestroyForm();
      EXPECT_FALSE(sim::Cards().front()->running);
    }
    sim::Uninstall();
  }
}

// nohup's SIGHUP stays ignored; the others still end the loop.
TEST_F(QuitOnSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
  for (const int ignored : kStopSignals) {
    SCOPED_TRACE(strsignal(ignored));
    const IgnoredSignal ignoring(ignored);
    const int other = ignored == SIGINT ? SIGTERM : SIGINT;
    const QuitOnSignal quit(EndLoop());
    EXPECT_EQ(Disposition(ignored), SIG_IGN);
    raise(ignored);
    raise(other);
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(Disposition(ignored), SIG_IGN);  // not given to the default with the others
  }
}

TEST_F(QuitOnSignalTest, GivesTheSignalsBackAsTheyWere) {
  const IgnoredSignal ignoring(SIGHUP);
  { const QuitOnSignal quit; }
  EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
  EXPECT_EQ(Disposition(SIGTERM), SIG_DFL);
  EXPECT_EQ(Disposition(SIGINT), SIG_DFL);
}

}  // namespace
