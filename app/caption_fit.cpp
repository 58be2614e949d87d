/*
 * Measures captions against the room in their controls and narrows the window's font to suit.
 * FitCaptions() gives CaptionStretch() a test that tries a stretch on a local font, so the
 * window's own font is set just once, at the end. The controls need their final geometry
 * beforehand, because CaptionRoom() reads it.
 */
#include "app/caption_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include "form/caption_stretch.h"

namespace {

bool EveryCaptionFits(const QFont& font, const std::vector<QWidget*>& captioned) {
  const QFontMetrics metrics(font);
  for (const QWidget* control : captioned) {
    // A caption exactly as wide as its room still fits.
    if (metrics.horizontalAdvance(CaptionOf(*control)) > CaptionRoom(*control)) return false;
  }
  return true;
}

}  // namespace

QString CaptionOf(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  return {};
}

int CaptionRoom(const QWidget& control) {
  const auto* button = qobject_cast<const QAbstractButton*>(&control);
  if (!button) return control.contentsRect().width();
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

void FitCaptions(QWidget& window, const std::vector<QWidget*>& captioned) {
  QFont font = window.font();
  // The trials leave their last stretch in font; the outer call replaces it with the chosen one.
  font.setStretch(form1::CaptionStretch([&](int stretch) {
    font.setStretch(stretch);
    return EveryCaptionFits(font, captioned);
  }));
  window.setFont(font);
}
