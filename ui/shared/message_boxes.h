#pragma once

#include <QString>

class QWidget;

namespace vectors::ui {

// The text the error box shows for a failure's message: a period is appended when the message
// is not empty and its last character's code is greater than 46 (the period's).
QString errorBoxText(const QString& message);

// The error box: modal, stop icon, one OK button, the application title as caption.
void showErrorBox(QWidget* parent, const QString& message);

// The plain message box ("Недостаточно данных!"): modal, centred, no icon, the text unchanged
// and word-wrapped at most half the screen wide, one "OK" that is default and Escape.
void showPlainMessage(QWidget* parent, const QString& message);

} // namespace vectors::ui
