#pragma once

class QWidget;

namespace vectors::ui {

// The start-up check of the floating-point environment the calculation core needs
// (floatEnvironmentFault). True when it is right; otherwise shows the error box with what is
// wrong and returns false, and the program ends with status 1 rather than calculate wrongly.
bool floatEnvironmentAccepted(QWidget* parent = nullptr);

} // namespace vectors::ui
