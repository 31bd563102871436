#pragma once

#include <QPoint>

class QWidget;

namespace vectors::ui {

// Gives a form its place on the desktop, once its controls are laid out: it can no longer be
// made smaller than it is, and the outer corner of its frame goes to `corner` where the whole
// window fits there within the available area of the screen at that point (the desktop less
// its panels). Where it would stick out, it moves inside that area just far enough; in a
// direction in which it is larger than the area, it starts at the area's edge, so a window
// larger than the area every way has its top-left corner, title bar included, at the area's.
void placeForm(QWidget* form, QPoint corner);

// Gives a window that may take any size its place on the desktop in the same way, made smaller
// first in a direction in which its frame would not fit the available area, so that it is
// always wholly inside that area (a window of a layout stops at its least size).
void placeWindow(QWidget* window, QPoint corner);

} // namespace vectors::ui
