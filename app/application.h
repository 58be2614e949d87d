#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

// The application object: COM on the GUI thread for its lifetime, and the report of an
// exception that escapes an event handler, after which the event loop goes on.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  // Shows the report; by default a critical message box with an OK button.
  using ExceptionBox = std::function<void(const QString& title, const QString& text)>;

  TApplication(int& argc, char** argv);
  ~TApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  const QString& Title() const { return title_; }
  const ExceptionBox& CurrentExceptionBox() const { return box_; }
  void SetExceptionBox(ExceptionBox box) { box_ = std::move(box); }

  void HandleException(const std::exception_ptr& error);

  // The running application object, or nullptr when there is none.
  static TApplication* Instance();

 private:
  QString title_;
  ExceptionBox box_;
};

// Reports error through the running application object; without one it is thrown on.
void ReportException(const std::exception_ptr& error);
