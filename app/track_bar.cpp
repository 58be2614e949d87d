#include "app/track_bar.h"

#include <algorithm>

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setSingleStep(1);
  setPageStep(2);
  connect(this, &QAbstractSlider::actionTriggered, this, &TTrackBar::UserAction);
}

void TTrackBar::SetPosition(int position) {
  const int clamped = std::clamp(position, minimum(), maximum());
  if (clamped == value()) return;
  setValue(clamped);
  emit Change();
}

void TTrackBar::UserAction(int action) {
  if (action == SliderNoAction) return;
  // The slider emits the action before it takes the new position as its value; take it now so
  // that a handler reading Position() sees where the user moved to.
  setValue(sliderPosition());
  emit Change();
}
