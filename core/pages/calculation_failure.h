#pragma once
// The failures that leave calculate name the value being stored when they arose, so that a
// window can say which field is wrong and put the cursor there. They are the parser's
// ConversionError and the arithmetic's FloatFault, with the same message text and kind; a
// handler that catches those catches these.

#include <optional>
#include <string_view>
#include <variant>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "pages/shared_values.h"

namespace vectors {

// The results the calculations store into the record, named like the record's fields.
enum class StoredResult { Rx, Ry, Rz, Scalar };

// "r.x", "r.y", "r.z", "scalar".
std::string_view storedResultName(StoredResult result) noexcept;

// The value a calculation was storing when it failed: an input field's, by its role (its
// text was not a number, or too large for a double), or a result's (too large for a double).
using FailedValue = std::variant<Role, StoredResult>;

// What both failures of a calculation carry besides their message; reached from any
// std::exception with dynamic_cast.
class CalculationFailure {
public:
    virtual ~CalculationFailure() = default;

    const FailedValue& failedValue() const noexcept { return value_; }
    // The input field whose text failed, if it was an input's.
    std::optional<Role> role() const noexcept;
    // The result that could not be stored, if it was a result.
    std::optional<StoredResult> result() const noexcept;

protected:
    explicit CalculationFailure(FailedValue value) noexcept : value_(value) {}
    CalculationFailure(const CalculationFailure&) = default;
    CalculationFailure& operator=(const CalculationFailure&) = default;

private:
    FailedValue value_;
};

// A needed field's text that its parser rejected; what() is the parser's message.
class FieldConversionError : public ConversionError, public CalculationFailure {
public:
    FieldConversionError(const ConversionError& error, Role role);
};

// An arithmetic fault while a parsed field value or a result was being stored; what() and
// kind() are the fault's.
class CalculationFault : public FloatFault, public CalculationFailure {
public:
    CalculationFault(const FloatFault& fault, FailedValue value);
};

} // namespace vectors
