/*
 * Tests the application's title, COM on the GUI thread and the reports made of exceptions that
 * event handlers throw. A report test first sets up a ReportRecorder, then sends or posts an event
 * to a Thrower, whose handler throws out of Qt's delivery, and reads what the recorder collected.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "app/application_title.h"
#include "platform/com/com.h"
#include "report_recorder.h"

namespace {

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCase) {
  // Dots in directories do not count: "/opt/v1.2/ProGram.v2.bin" gives "ProGram" up to the name's
  // first dot, then "Program". The first letter keeps its case, as "tvfm" shows.
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/tvfm", "tvfm"},
      {"C:/RADIO/TVFM.EXE", "Tvfm"},
      {"/opt/v1.2/ProGram.v2.bin", "Program"},
      {"relative/ÄBC.x", "Äbc"},
      {"/trailing/", ""},
      {".hidden", ""},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(path)).toStdString(), title) << path;
  }
}

TEST(Application, TitlesItsReportsAfterTheProgramFile) {
  EXPECT_EQ(TApplication::Instance()->Title().toStdString(), "app_tests");
}

TEST(Application, KeepsComInitialisedOnTheGuiThread) {
  EXPECT_TRUE(platform::IsComInitialized());
}

// An object whose event handler throws what the test gives it.
class Thrower : public QObject {
 public:
  // Types from QEvent::User up are free for applications, so no event of Qt's own sets off the
  // throw.
  static inline const QEvent::Type kThrow = static_cast<QEvent::Type>(QEvent::User + 1);
  std::function<void()> doThrow;
  int handled = 0;

  bool event(QEvent* event) override {
    if (event->type() != kThrow) return QObject::event(event);
    // Counted before the throw, so that deliveries which end in an exception are counted too.
    ++handled;
    doThrow();
    return true;
  }
};

TEST(ExceptionReport, ShowsTheMessageWithAPeriodAfterALetter) {
  const std::pair<const char*, const char*> cases[] = {
      {"Device lost", "Device lost."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"", ""},
      {"50%", "50%"},     // '%' lies below '.'
      {"a/b/", "a/b/."},  // '/' lies just above it
      {"Grüß", "Grüß."},
      {"<b>markup</b>", "<b>markup</b>."},
  };
  for (const auto& [message, shown] : cases) {
    // A new recorder for each case, so that exactly one report is expected each time.
    ReportRecorder recorder;
    Thrower thrower;
    const std::string text = message;
    thrower.doThrow = [text] { throw std::runtime_error(text); };
    QEvent event(Thrower::kThrow);
    // The exception takes the place of the handler's "return true", and the event counts as not
    // handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    ASSERT_EQ(recorder.reports.size(), 1u) << message;
    EXPECT_EQ(recorder.reports[0].text, shown);
    EXPECT_EQ(recorder.reports[0].title, "app_tests");
  }
}

TEST(ExceptionReport, ReportsAnythingThrownAndTheLoopGoesOn) {
  ReportRecorder recorder;
  Thrower thrower;
  thrower.doThrow = [] { throw 42; };
  // Both events are queued before either is delivered, so the second shows that delivery goes on
  // after the first has thrown.
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kThrow));
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kThrow));
  QCoreApplication::sendPostedEvents(&thrower);
  EXPECT_EQ(thrower.handled, 2);
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].text, "Unknown exception.");
}

TEST(ExceptionReport, ReleasesTheMouseGrabBeforeTheBoxShows) {
  QWidget window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), &window);

  ReportRecorder recorder;
  // Starts as the window, so the null expected at the end can only come from onReport having run.
  QWidget* grabberWhileShown = &window;
  recorder.onReport = [&] { grabberWhileShown = QWidget::mouseGrabber(); };
  Thrower thrower;
  thrower.doThrow = [] { throw std::runtime_error("lost"); };
  QEvent event(Thrower::kThrow);
  QCoreApplication::sendEvent(&thrower, &event);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(grabberWhileShown, nullptr);
}

}  // namespace
