#pragma once

#include <string_view>

#include "pages/shared_values.h"

namespace vectors {

// The worked calculation of a space operation: the formula line over the stored values and
// the result line around the result field's text. Throws std::invalid_argument for Length.
ReportLines buildSpaceReport(Operation operation, const SharedValues& values,
                             std::string_view resultFieldText);

} // namespace vectors
