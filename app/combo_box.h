#pragma once

#include <QComboBox>

// A drop-down list that answers the keyboard as a designed drop-down list does: opened while no
// entry is selected, it highlights none, and the first Down highlights the first entry.
class TComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool HasPopup() const;
};
