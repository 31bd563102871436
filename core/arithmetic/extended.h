#pragma once
// Extended precision: every formula of the calculator carries its intermediates in the
// x87 80-bit format (64-bit significand) and rounds to a double only when a value is stored.

#include <cmath>
#include <limits>
#include <numbers>

#include "arithmetic/float_environment.h"
#include "arithmetic/float_fault.h"

namespace vectors {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the calculator needs long double with a 64-bit significand (x86-64)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "the calculator needs the 15-bit exponent of the 80-bit extended format");

// π to the extended significand: angles in degrees become radians with it, and back.
inline constexpr Extended pi = std::numbers::pi_v<Extended>;

// Rounds an extended intermediate to the double it is stored as. A value beyond the largest
// double raises Overflow and a NaN raises InvalidOperation, so the caller's field is only
// assigned once the value is known to fit: `field = toStored(value);` leaves `field` as it
// was when it throws.
inline double toStored(Extended value) {
    if (std::isnan(value)) {
        throw FloatFault(FloatFaultKind::InvalidOperation);
    }
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) {
        throw FloatFault(FloatFaultKind::Overflow);
    }
    return rounded;
}

} // namespace vectors
