#pragma once
// The exact answers of the exercises. Every task is generated from numbers with at most one
// decimal, held as whole numbers of tenths, so that its answer is known exactly: a fraction
// (a sum, a product, 7/6 of a tetrahedron), the signed square root of a fraction (a length, an
// area, a coordinate of a unit vector, a projection, |a|·|b|·cos 45°), or the angle between two
// vectors. No answer is ever a double: 0,1 + 0,2 is not the double 0,3, and the check of «0,3»
// must not depend on that.

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

namespace vectors::exercises {

// A fraction in lowest terms with a positive denominator. The values of the exercises are
// small; an operation whose result would not fit 64 bits throws std::overflow_error (a fault of
// the generator, never of an answer).
class Rational {
public:
    constexpr Rational() = default;
    Rational(std::int64_t numerator, std::int64_t denominator = 1);

    std::int64_t numerator() const noexcept { return numerator_; }
    std::int64_t denominator() const noexcept { return denominator_; }

    friend Rational operator+(const Rational& left, const Rational& right);
    friend Rational operator-(const Rational& left, const Rational& right);
    friend Rational operator*(const Rational& left, const Rational& right);
    // std::domain_error for a zero divisor.
    friend Rational operator/(const Rational& left, const Rational& right);
    Rational operator-() const;

    int sign() const noexcept { return numerator_ > 0 ? 1 : numerator_ < 0 ? -1 : 0; }
    friend bool operator==(const Rational&, const Rational&) = default;
    friend std::strong_ordering operator<=>(const Rational& left, const Rational& right);

    // Whether the value is a decimal with at most `decimals` digits after the separator.
    bool hasAtMostDecimals(int decimals) const;
    // Its square root when it is the square of a fraction.
    bool isSquare() const;

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

// sign·√radicand, radicand >= 0; the sign is -1 or 1 (the value of a zero radicand is zero
// whatever the sign).
struct SignedRoot {
    int sign = 1;
    Rational radicand;
    friend bool operator==(const SignedRoot&, const SignedRoot&) = default;
};

// The angle between two non-zero vectors in degrees, 0 to 180: atan2(√crossSquared, dot) for
// their dot product and the squared length of their cross product, both whole numbers of the
// same scale (the scale cancels). Only angles that are not a whole number of degrees are held
// so; those that are (0°, 30°, 45°, 60°, 90°, …) are Rational.
struct VectorAngle {
    std::int64_t dot = 0;
    std::int64_t crossSquared = 0;
    friend bool operator==(const VectorAngle&, const VectorAngle&) = default;
};

using ExactValue = std::variant<Rational, SignedRoot, VectorAngle>;

// The simplest form: a root of a square is the fraction it is.
ExactValue rootValue(int sign, const Rational& radicand);
// The angle for a dot product and a squared cross length, not both zero: a whole number of
// degrees where it is one, the irrational angle otherwise. (cos² of the angle is
// dot² / (dot² + crossSquared); it is a rational number of degrees only where that is 0, 1/4,
// 1/2, 3/4 or 1.) std::invalid_argument when both are zero.
ExactValue angleValue(std::int64_t dot, std::int64_t crossSquared);

// Whether the value is a decimal with at most `decimals` digits after the separator: a fraction
// of that kind; roots and irrational angles never are (a root of a square is already a
// fraction).
bool isShortDecimal(const ExactValue& value, int decimals);

// The value in extended precision, for the sign checks of the tests and the pictures (a
// VectorAngle within a few units of its last place).
long double approximately(const ExactValue& value);

} // namespace vectors::exercises
