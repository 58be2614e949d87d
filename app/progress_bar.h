#pragma once

#include <QProgressBar>
#include <algorithm>

// A progress bar that keeps the position it is given, whatever it is, and draws it within its
// range: a strength above the range shows as a full bar, not as the last one in range.
class TProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

  int Position() const { return position_; }
  void SetPosition(int position) {
    position_ = position;
    setValue(std::clamp(position, minimum(), maximum()));
  }

 private:
  int position_ = 0;
};
