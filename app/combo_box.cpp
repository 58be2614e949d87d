#include "app/combo_box.h"

#include <QAbstractItemView>

// Qt's list makes its first row current when it takes the focus without a current row, so
// that the first Down went on to the second. An explicitly empty current row keeps it empty.
void TComboBox::showPopup() {
  QComboBox::showPopup();
  if (currentIndex() < 0) view()->setCurrentIndex(QModelIndex());
}
