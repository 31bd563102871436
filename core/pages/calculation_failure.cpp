/*
 * Lets a handler recover which input or result failed, by querying the variant stored beside the
 * copied original error.
 */
#include "pages/calculation_failure.h"

namespace vectors {

std::string_view storedResultName(StoredResult result) noexcept {
    switch (result) {
    case StoredResult::Rx:
        return "r.x";
    case StoredResult::Ry:
        return "r.y";
    case StoredResult::Rz:
        return "r.z";
    case StoredResult::Scalar:
        // Shares the final return, so every path yields a name.
        break;
    }
    return "scalar";
}

std::optional<Role> CalculationFailure::role() const noexcept {
    // get_if gives null for the other alternative instead of throwing, as noexcept requires.
    if (const Role* role = std::get_if<Role>(&value_)) {
        return *role;
    }
    return std::nullopt;
}

std::optional<StoredResult> CalculationFailure::result() const noexcept {
    if (const StoredResult* result = std::get_if<StoredResult>(&value_)) {
        return *result;
    }
    return std::nullopt;
}

FieldConversionError::FieldConversionError(const ConversionError& error, Role role)
    : ConversionError(error), CalculationFailure(role) {}

// Copying the fault into its base preserves its message and kind.
CalculationFault::CalculationFault(const FloatFault& fault, FailedValue value)
    : FloatFault(fault), CalculationFailure(value) {}

} // namespace vectors
