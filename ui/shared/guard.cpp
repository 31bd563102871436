#include "shared/guard.h"

#include <QString>
#include <exception>
#include <utility>

#include "shared/message_boxes.h"

namespace vectors::ui {

ExplainedFailure::ExplainedFailure(QString sentence, const std::exception& failure,
                                   std::function<void()> afterBox)
    : std::runtime_error(failure.what()), sentence_(std::move(sentence)),
      afterBox_(std::make_shared<const std::function<void()>>(std::move(afterBox))) {}

void ExplainedFailure::afterBox() const {
    if (*afterBox_) {
        (*afterBox_)();
    }
}

void runGuarded(QWidget* parent, const std::function<void()>& work) noexcept {
    QString sentence;
    QString message;
    std::function<void()> afterBox;
    try {
        work();
        return;
    } catch (const ExplainedFailure& failure) {
        sentence = failure.sentence();
        message = QString::fromUtf8(failure.what());
        afterBox = [failure] { failure.afterBox(); };
    } catch (const std::exception& failure) {
        // ConversionError, FloatFault and the save failures all carry their message here.
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = QStringLiteral("Неизвестная ошибка");
    }
    // The box runs a nested event loop; it is shown outside the handler so that the failure
    // is released first, and a failure of the box itself, or of what follows it, must not
    // escape into Qt either.
    try {
        if (sentence.isEmpty()) {
            showErrorBox(parent, message);
        } else {
            showErrorBox(parent, sentence, message);
        }
        if (afterBox) {
            afterBox();
        }
    } catch (...) {
    }
}

} // namespace vectors::ui
