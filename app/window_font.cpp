/*
 * Builds the window's font and registers its fallback faces in order of preference.
 */
#include "app/window_font.h"

#include <QString>
#include <QStringList>

QFont WindowFont() {
  // A repeated call adds no duplicates.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                              QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  return font;
}
