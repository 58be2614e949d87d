#pragma once

#include <QSlider>

// A horizontal slider whose Change fires on every scroll action of the user, also one that
// leaves the position where it was, and when code assigns a position that differs from the
// current one after clamping into the range.
class TTrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TTrackBar(QWidget* parent = nullptr);

  int Position() const { return value(); }
  void SetPosition(int position);

 signals:
  void Change();

 private:
  void UserAction(int action);
};
