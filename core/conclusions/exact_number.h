#pragma once
// Exact arithmetic over stored doubles. Every double is a dyadic rational m·2^e, and sums,
// differences and products of such numbers stay dyadic, so they can be held without any
// rounding: a·b of two stored vectors is known exactly, whatever cancels in it. The
// conclusions decide "zero or not" and signs from these values; no floating-point evaluation
// can, where terms of a sum cancel. Private to the core.

#include <cstdint>
#include <optional>
#include <vector>

#include "arithmetic/extended.h"

namespace vectors::conclusions {

class ExactNumber {
public:
    ExactNumber() = default; // zero
    // Every finite double, denormals included, is taken exactly.
    explicit ExactNumber(double value);
    static ExactNumber whole(std::int64_t value);

    friend ExactNumber operator+(const ExactNumber& left, const ExactNumber& right);
    friend ExactNumber operator-(const ExactNumber& left, const ExactNumber& right);
    friend ExactNumber operator*(const ExactNumber& left, const ExactNumber& right);
    ExactNumber operator-() const;

    // -1, 0 or 1.
    int sign() const noexcept;
    bool isZero() const noexcept { return magnitude_.empty(); }
    // The representation is unique (no trailing zero bits, no leading zero limbs), so the
    // fields compare the values.
    friend bool operator==(const ExactNumber&, const ExactNumber&) = default;

    // The nearest extended value, ties to even. Every value the conclusions form (products of
    // at most four doubles and their sums) lies well inside the extended range.
    Extended toExtended() const;
    // The value when it is a whole number not above the limit, which is at most 2^64 − 1.
    std::optional<std::uint64_t> wholeUpTo(std::uint64_t limit) const;

private:
    void normalize();

    bool negative_ = false;
    std::vector<std::uint32_t> magnitude_; // little-endian limbs; empty for zero
    std::int64_t exponent_ = 0;            // value = ±magnitude·2^exponent
};

} // namespace vectors::conclusions
