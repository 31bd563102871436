#pragma once

#include "pages/shared_values.h"

namespace vectors {

// Calculates an operation of the space page: tests the needed fields for emptiness, parses
// and stores each in turn, computes and stores the results, and returns the text for the
// result field. Raises ConversionError and FloatFault; std::invalid_argument for Length.
CalculationOutcome calculateSpace(Operation operation, const InputTexts& texts,
                                  SharedValues& values);

} // namespace vectors
