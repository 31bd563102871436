#pragma once

#include "pages/shared_values.h"

namespace vectors {

// Calculates an operation of the plane page, in the same phases as calculateSpace. The angle
// of the scalar and vector products is in whole degrees. Raises ConversionError and
// FloatFault; std::invalid_argument for MixedProduct.
CalculationOutcome calculatePlane(Operation operation, const InputTexts& texts,
                                  SharedValues& values);

} // namespace vectors
