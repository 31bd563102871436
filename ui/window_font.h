#pragma once

#include <QFont>

namespace vectors::ui {

// The face the three windows were laid out for: a narrow sans serif at 8 points, whose
// captions fit the forms' buttons. Liberation Sans first; where it is missing, a face of the
// same widths, then a condensed one, then the desktop's own sans serif.
QFont windowFont();

// The face of the main window's labels: the window's, bold, 19 pixels high.
QFont labelFont();

} // namespace vectors::ui
