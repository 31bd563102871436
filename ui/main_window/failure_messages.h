#pragma once
// What the main window says when a calculation gives no result, in a student's words: which
// field is empty or wrong, by the name a screen reader announces for it (field_names.h), or
// which computed value is too large. The failure's own message stays, on the line below.

#include <QString>
#include <exception>
#include <optional>

#include "pages/shared_values.h"

namespace vectors::ui {

struct FailureSentence {
    QString sentence;
    // The field at fault, for the cursor; none when a computed value failed.
    std::optional<Role> field;
};

// For a failure that calculate raised on `page` with `operation` over `texts`: the sentence to
// show above its message, naming the field or the result. None for a failure that names no
// value, and for a fault other than an overflow (which the calculations do not raise): those
// are shown as they are.
std::optional<FailureSentence> explainCalculationFailure(Page page, Operation operation,
                                                         const InputTexts& texts,
                                                         const std::exception& failure);

// "Недостаточно данных!" and, on a line of its own, the empty field named.
QString notEnoughDataText(Role emptyField);

} // namespace vectors::ui
