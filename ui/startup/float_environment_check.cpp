/*
 * Reduces the calculation core's fault text to a yes or no: empty means accepted, anything else is
 * shown to the user word for word.
 */
#include "startup/float_environment_check.h"

#include <QString>
#include <string>

#include "arithmetic/float_environment.h"
#include "shared/message_boxes.h"

namespace vectors::ui {

bool floatEnvironmentAccepted(QWidget* parent) {
    const std::string fault = floatEnvironmentFault();
    if (fault.empty()) {
        return true;
    }
    showErrorBox(parent, QString::fromStdString(fault));
    return false;
}

} // namespace vectors::ui
