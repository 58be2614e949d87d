#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"

// Takes the place of the application's message box while it lives and keeps what it was
// asked to show; the box of the tests' main comes back at its end.
class ReportRecorder {
 public:
  struct Report {
    std::string title, text;
  };

  ReportRecorder() {
    TApplication::Instance()->SetExceptionBox([this](const QString& title, const QString& text) {
      reports.push_back({title.toStdString(), text.toStdString()});
      if (onReport) onReport();
    });
  }
  ~ReportRecorder() { TApplication::Instance()->SetExceptionBox(previous_); }
  ReportRecorder(const ReportRecorder&) = delete;
  ReportRecorder& operator=(const ReportRecorder&) = delete;

  std::vector<Report> reports;
  std::function<void()> onReport;  // runs while the box would be showing

 private:
  TApplication::ExceptionBox previous_ = TApplication::Instance()->CurrentExceptionBox();
};
