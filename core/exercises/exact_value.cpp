/*
 * Keeps exercise answers exact by working on 64-bit fractions and picking the simplest form a
 * value can take. Operators form their results in 128 bits, reduced divides out the common factor,
 * and narrowed brings both parts back to 64 bits or throws. Because every Rational ends up in
 * lowest terms with a positive denominator, comparison, the decimal test and the square test can
 * look at the stored parts directly. rootValue and angleValue return a Rational wherever they
 * recognise one, and isShortDecimal depends on that, since it answers false for the other two
 * forms.
 */
#include "exercises/exact_value.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "arithmetic/extended.h"

namespace vectors::exercises {

namespace {

__extension__ using Wide = __int128;

// The lower limit is the negated maximum, so the lowest 64-bit number is refused as well. That
// leaves every stored numerator with a negation that fits, which unary minus needs.
std::int64_t narrowed(Wide value) {
    if (value > std::numeric_limits<std::int64_t>::max() ||
        value < -std::numeric_limits<std::int64_t>::max()) {
        throw std::overflow_error("an exercise's fraction outgrew 64 bits");
    }
    return static_cast<std::int64_t>(value);
}

// Euclid's algorithm on absolute values. With a = 0 it returns b, so 0/7 is divided by 7 and zero
// is always held as 0/1.
Wide gcdOf(Wide a, Wide b) {
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// The fraction numerator/denominator of 128-bit parts, in lowest terms.
Rational reduced(Wide numerator, Wide denominator) {
    if (denominator == 0) {
        throw std::domain_error("division by zero in an exercise");
    }
    // The sign moves to the numerator: 3/-6 becomes -3/6 and then -1/2.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide divisor = gcdOf(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    return Rational(narrowed(numerator), narrowed(denominator));
}

// Whether n >= 0 is a perfect square.
bool isSquareNumber(std::int64_t n) {
    if (n < 0) {
        return false;
    }
    // The floating root may be off by rounding, so the two loops move it to the largest whole
    // number whose square does not exceed n. Their products are taken in 128 bits, where they
    // cannot overflow.
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
    while (root > 0 && static_cast<Wide>(root) * root > n) {
        --root;
    }
    while (static_cast<Wide>(root + 1) * (root + 1) <= n) {
        ++root;
    }
    return static_cast<Wide>(root) * root == n;
}

} // namespace

Rational::Rational(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) {
        throw std::domain_error("a fraction with denominator 0");
    }
    // Widened before the sign change, since the lowest 64-bit number has no 64-bit negation. It is
    // still accepted when reduction makes it fit: over 2 it becomes -2^62.
    Wide n = numerator;
    Wide d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide divisor = gcdOf(n, d);
    if (divisor > 1) {
        n /= divisor;
        d /= divisor;
    }
    numerator_ = narrowed(n);
    denominator_ = narrowed(d);
}

Rational operator+(const Rational& left, const Rational& right) {
    // 1/10 + 2/10 gives 30/100, reduced to 3/10. Each product stays below 2^126, so their sum fits
    // 128 bits.
    return reduced(static_cast<Wide>(left.numerator_) * right.denominator_ +
                       static_cast<Wide>(right.numerator_) * left.denominator_,
                   static_cast<Wide>(left.denominator_) * right.denominator_);
}

Rational operator-(const Rational& left, const Rational& right) {
    return left + (-right);
}

Rational operator*(const Rational& left, const Rational& right) {
    return reduced(static_cast<Wide>(left.numerator_) * right.numerator_,
                   static_cast<Wide>(left.denominator_) * right.denominator_);
}

Rational operator/(const Rational& left, const Rational& right) {
    if (right.numerator_ == 0) {
        throw std::domain_error("division by zero in an exercise");
    }
    // A negative divisor makes the denominator negative here; reduced moves the sign up.
    return reduced(static_cast<Wide>(left.numerator_) * right.denominator_,
                   static_cast<Wide>(left.denominator_) * right.numerator_);
}

Rational Rational::operator-() const {
    Rational negated = *this;
    negated.numerator_ = -negated.numerator_;
    return negated;
}

std::strong_ordering operator<=>(const Rational& left, const Rational& right) {
    // Cross-multiplying keeps the order only because both denominators are positive: -1/2 against
    // 1/3 compares -3 with 2.
    return static_cast<Wide>(left.numerator_) * right.denominator_ <=>
           static_cast<Wide>(right.numerator_) * left.denominator_;
}

bool Rational::hasAtMostDecimals(int decimals) const {
    std::int64_t power = 1;
    for (int i = 0; i < decimals; ++i) {
        power *= 10;
    }
    // In lowest terms a fraction has at most k decimals exactly when its denominator divides 10^k:
    // 7/40 passes for 3 (1000 % 40 = 0) but not for 2 (100 % 40 = 20). The power fits 64 bits for
    // up to 18 decimals.
    return power % denominator_ == 0;
}

bool Rational::isSquare() const {
    // Lowest terms allow the parts to be tested separately: 8/18 is held as 4/9 and passes.
    return isSquareNumber(numerator_) && isSquareNumber(denominator_);
}

ExactValue rootValue(int sign, const Rational& radicand) {
    if (radicand.sign() < 0) {
        throw std::domain_error("the root of a negative number in an exercise");
    }
    if (!radicand.isSquare()) {
        return SignedRoot{sign < 0 ? -1 : 1, radicand};
    }
    // Reached only for perfect squares, so rounding to the nearest whole number recovers the root.
    // Radicand 9/4 with sign -1 gives -3/2.
    const auto root = [](std::int64_t n) {
        return static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<long double>(n))));
    };
    const Rational value(root(radicand.numerator()), root(radicand.denominator()));
    return sign < 0 ? -value : value;
}

ExactValue angleValue(std::int64_t dot, std::int64_t crossSquared) {
    if (crossSquared < 0 || (dot == 0 && crossSquared == 0)) {
        throw std::invalid_argument("no angle between these vectors");
    }
    const Wide d2 = static_cast<Wide>(dot) * dot;
    const Wide c2 = crossSquared;
    // Squaring loses the sign of the dot product, so it is kept here to choose between an angle
    // and its supplement. For dot -5 and crossSquared 75, 3·25 equals 75 and the answer is 120,
    // not 60.
    const bool obtuse = dot < 0;
    if (c2 == 0) {
        return Rational(obtuse ? 180 : 0);
    }
    if (dot == 0) {
        return Rational(90);
    }
    if (d2 == c2) { // cos² = 1/2
        return Rational(obtuse ? 135 : 45);
    }
    if (3 * d2 == c2) { // cos² = 1/4
        return Rational(obtuse ? 120 : 60);
    }
    if (d2 == 3 * c2) { // cos² = 3/4
        return Rational(obtuse ? 150 : 30);
    }
    return VectorAngle{dot, crossSquared};
}

bool isShortDecimal(const ExactValue& value, int decimals) {
    const Rational* fraction = std::get_if<Rational>(&value);
    return fraction != nullptr && fraction->hasAtMostDecimals(decimals);
}

long double approximately(const ExactValue& value) {
    if (const auto* fraction = std::get_if<Rational>(&value)) {
        return static_cast<long double>(fraction->numerator()) /
               static_cast<long double>(fraction->denominator());
    }
    if (const auto* root = std::get_if<SignedRoot>(&value)) {
        const long double magnitude =
            std::sqrt(static_cast<long double>(root->radicand.numerator()) /
                      static_cast<long double>(root->radicand.denominator()));
        return root->sign < 0 ? -magnitude : magnitude;
    }
    const auto& angle = std::get<VectorAngle>(value);
    // The first argument is never negative, so atan2 gives 0 to π and a negative dot lands beyond
    // 90° without a separate case.
    const long double radians = std::atan2(std::sqrt(static_cast<long double>(angle.crossSquared)),
                                           static_cast<long double>(angle.dot));
    return radians * (180 / pi);
}

} // namespace vectors::exercises
