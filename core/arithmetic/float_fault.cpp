/*
 * Gives each kind of floating-point fault its fixed message and builds the exception from it, so
 * that what() and kind() agree.
 */
#include "arithmetic/float_fault.h"

namespace vectors {

const char* floatFaultMessage(FloatFaultKind kind) noexcept {
    switch (kind) {
    case FloatFaultKind::Overflow:
        return "Floating point overflow";
    case FloatFaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FloatFaultKind::InvalidOperation:
        // The return after the switch also serves a value outside the enumeration.
        break;
    }
    return "Invalid floating point operation";
}

FloatFault::FloatFault(FloatFaultKind kind) : std::runtime_error(floatFaultMessage(kind)), kind_(kind) {}

} // namespace vectors
