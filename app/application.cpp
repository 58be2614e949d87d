/*
 * Exceptions caught in notify() and those passed to ReportException() both end in
 * HandleException(), which shows them through the replaceable box_. The title is worked out once,
 * at construction.
 */
#include "app/application.h"

#include <QMessageBox>
#include <QWidget>

#include "app/application_title.h"
#include "app/exception_text.h"
#include "platform/com/com.h"

namespace {

void ShowCriticalBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // the text is data, never markup
  box.exec();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(ApplicationTitle(applicationFilePath())),
      box_(ShowCriticalBox) {
  platform::CoInitialize(nullptr);
}

TApplication::~TApplication() {
  platform::CoUninitialize();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
    // The event counts as not handled; the exception must not unwind into Qt's event loop.
    return false;
  }
}

void TApplication::HandleException(const std::exception_ptr& error) {
  // A widget still holding the mouse grab would take the clicks meant for the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  box_(title_, QString::fromStdString(ExceptionReportText(ExceptionMessage(error))));
}

TApplication* TApplication::Instance() {
  // Also null when qApp is a plain QApplication.
  return qobject_cast<TApplication*>(qApp);
}

void ReportException(const std::exception_ptr& error) {
  TApplication* application = TApplication::Instance();
  if (!application) std::rethrow_exception(error);
  application->HandleException(error);
}
