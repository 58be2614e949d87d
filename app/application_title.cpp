/*
 * Turns a program path into a title: "/opt/tvFM.1.bin" becomes "tvfm".
 */
#include "app/application_title.h"

QString ApplicationTitle(const QString& programPath) {
  // Without a "/" lastIndexOf gives -1, so mid(0) keeps everything.
  QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}
