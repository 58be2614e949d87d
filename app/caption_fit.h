#pragma once

#include <QString>
#include <QWidget>
#include <vector>

// The window's captions keep the designed widths of their controls also where the designed face
// is missing and its stand-in is wider: the window's font is then narrowed (its stretch) just
// enough that every caption fits. A face that fits already is left as it is.
void FitCaptions(QWidget& window, const std::vector<QWidget*>& captioned);

// The caption of a label or button, and the width that its control has for it: a label's
// contents, a button's label area inside its frame.
QString CaptionOf(const QWidget& control);
int CaptionRoom(const QWidget& control);
