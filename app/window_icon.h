#pragma once

#include <QIcon>

class QWidget;

// tvfm's icon: the installed icon theme's "tvfm", else the one built into the program (the
// SVG where Qt's svg icon engine is installed, its 48x48 rendering otherwise).
QIcon ApplicationIcon();

// Makes ApplicationIcon() the application's window icon once window has painted its first
// frame, so that looking the icon up and rendering it for the window system do not delay it.
void SetApplicationIconAfterFirstFrame(QWidget& window);
