#pragma once

#include <QString>

class QWidget;

namespace vectors::ui {

// The text the error box shows for a failure's message: a period is appended when the message
// is not empty and its last character's code is greater than 46 (the period's).
QString errorBoxText(const QString& message);

// The text the error box shows for a failure a window has put into words: the sentence as
// written, then on the next line the failure's message as the box shows it alone, so that the
// message reads as it always did. The rule above thus looks at the message's last character
// alone, which is also the whole text's last one. The sentence alone when the message is empty.
QString errorBoxText(const QString& sentence, const QString& message);

// The error box: modal, stop icon, one OK button, the application title as caption.
void showErrorBox(QWidget* parent, const QString& message);
// The same with a sentence of the window's own above the failure's message.
void showErrorBox(QWidget* parent, const QString& sentence, const QString& message);

// The plain message box ("Недостаточно данных!"): modal, centred, no icon, the text unchanged
// and word-wrapped at most half the screen wide, one "OK" that is default and Escape.
void showPlainMessage(QWidget* parent, const QString& message);

} // namespace vectors::ui
