#include <gtest/gtest.h>

#include <QLocale>

#include "app/application.h"

// The tests share one application object, as the program has one. Any exception report that a
// test does not expect fails it, rather than waiting on a message box.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale::c());
  TApplication application(argc, argv);
  application.SetExceptionBox([](const QString& title, const QString& text) {
    ADD_FAILURE() << "unexpected exception report \"" << text.toStdString() << "\" under \""
                  << title.toStdString() << "\"";
  });
  return RUN_ALL_TESTS();
}
