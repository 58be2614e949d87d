// What any Qt 6 Widgets program with text costs to start: one window showing one label in
// tvfm's window font.
#include <QApplication>
#include <QLabel>

#include "app/window_font.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("TV Tuners:"));
  window.setFont(WindowFont());
  window.setWindowTitle(QStringLiteral("MinimalQtWindow"));
  window.show();
  return application.exec();
}
