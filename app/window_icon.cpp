#include "app/window_icon.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace {

QIcon BuiltInIcon() {
  QIcon icon(QStringLiteral(":/tvfm/tvfm.svg"));
  icon.addFile(QStringLiteral(":/tvfm/tvfm-48.png"));
  return icon;
}

// Watches the window for its first paint; the frame reaches the screen when that paint is
// done, so the icon is set once the event loop comes back.
class FirstFrameIcon : public QObject {
 public:
  explicit FirstFrameIcon(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            QApplication::setWindowIcon(ApplicationIcon());
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

QIcon ApplicationIcon() {
  return QIcon::fromTheme(QStringLiteral("tvfm"), BuiltInIcon());
}

void SetApplicationIconAfterFirstFrame(QWidget& window) {
  new FirstFrameIcon(window);
}
