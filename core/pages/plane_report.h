#pragma once

#include <string_view>

#include "pages/shared_values.h"

namespace vectors {

// The worked calculation of a plane operation: formula line, result line and, where a square
// root is taken, the SQRT line. Throws std::invalid_argument for MixedProduct.
ReportLines buildPlaneReport(Operation operation, const SharedValues& values,
                             std::string_view resultFieldText);

} // namespace vectors
