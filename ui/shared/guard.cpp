#include "shared/guard.h"

#include <QString>
#include <exception>

#include "shared/message_boxes.h"

namespace vectors::ui {

void runGuarded(QWidget* parent, const std::function<void()>& work) noexcept {
    QString message;
    try {
        work();
        return;
    } catch (const std::exception& failure) {
        // ConversionError, FloatFault and the save failures all carry their message here.
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = QStringLiteral("Неизвестная ошибка");
    }
    // The box runs a nested event loop; it is shown outside the handler so that the failure
    // is released first, and a failure of the box itself must not escape into Qt either.
    try {
        showErrorBox(parent, message);
    } catch (...) {
    }
}

} // namespace vectors::ui
