#include "app/combo_box.h"

#include <QAbstractItemView>
#include <QEvent>

// Qt's list makes its first row current when it takes the focus without a current row, so
// that the first Down went on to the second. An explicitly empty current row keeps it empty.
void TComboBox::showPopup() {
  QComboBox::showPopup();
  if (currentIndex() < 0) view()->setCurrentIndex(QModelIndex());
}

// Qt's combo box makes its popup list on its first font change, only to pass the font on to it:
// when the window's font is fitted, before anything is shown, that would build a whole item
// view. Until the popup is needed there is nothing to pass the font to; the popup made then
// inherits the box's font as it is then. (The box's size hint, which Qt also drops here, is
// not used in the window, which places its controls itself.)
void TComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && !HasPopup()) {
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

// The popup is the box's one child that is a window.
bool TComboBox::HasPopup() const {
  for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) return true;
  }
  return false;
}
