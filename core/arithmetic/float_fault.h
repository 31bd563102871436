#pragma once

#include <stdexcept>

namespace vectors {

enum class FloatFaultKind { Overflow, DivisionByZero, InvalidOperation };

// A floating-point fault. The operation that raised it did not store its destination.
class FloatFault : public std::runtime_error {
public:
    explicit FloatFault(FloatFaultKind kind);
    FloatFaultKind kind() const noexcept { return kind_; }

private:
    FloatFaultKind kind_;
};

// "Floating point overflow", "Floating point division by zero", "Invalid floating point operation".
const char* floatFaultMessage(FloatFaultKind kind) noexcept;

} // namespace vectors
