#include "message_boxes.h"

namespace vectors::ui {

QString errorBoxText(const QString& message) { return message; }
void showErrorBox(QWidget*, const QString&) {}
void showPlainMessage(QWidget*, const QString&) {}

} // namespace vectors::ui
