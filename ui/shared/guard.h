#pragma once

#include <functional>

class QWidget;

namespace vectors::ui {

// Runs one event handler's work. Every failure that leaves it (ConversionError, FloatFault,
// a save failure, any other std::exception, anything else) abandons the rest of the handler
// and shows the application's error box over `parent`; nothing ever unwinds into Qt.
// Every slot that reaches the calculation core runs its work through this.
void runGuarded(QWidget* parent, const std::function<void()>& work) noexcept;

} // namespace vectors::ui
