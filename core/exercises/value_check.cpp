/*
 * Judges a typed decimal against the expected value and writes expected values as text. Fractions
 * and roots are compared in whole numbers, by multiplying out denominators and squaring, so a
 * value right on the edge of the tolerance is decided exactly; angles go through long double. For
 * the text, valueText chooses between an exact form and a rounded one, and both end in fixedText,
 * which takes the decimal separator at the moment of writing.
 */
#include "exercises/value_check.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include "number_text/number_text.h"

namespace vectors::exercises {

namespace {

// Holds products such as 10000·p, which can pass 64 bits when p is a 64-bit numerator.
__extension__ using Wide = __int128;

// The sign of x / 10^scale - value, for a fraction or a root.
int compareScaled(const BigInteger& x, std::size_t scale, const ExactValue& value) {
    // Multiplying both sides by the denominator and 10^scale keeps their order as long as the
    // denominator is positive. For 2,5 against 5/2, x = 25 and scale = 1 give 50 on both sides.
    if (const auto* fraction = std::get_if<Rational>(&value)) {
        const BigInteger left = x * BigInteger(fraction->denominator());
        const BigInteger right = BigInteger(fraction->numerator()) * BigInteger::powerOfTen(scale);
        return (left <=> right) < 0 ? -1 : left == right ? 0 : 1;
    }
    const auto& root = std::get<SignedRoot>(value);
    // Negating both sides reverses the order, hence the outer minus: -1 against -√2 becomes 1
    // against √2, which is -1, so the result is 1.
    if (root.sign < 0) {
        return -compareScaled(-x, scale, SignedRoot{1, root.radicand});
    }
    // Against √(p/q) >= 0: a negative x lies below; otherwise compare x²·q with p·10^(2·scale).
    if (x.sign() < 0) {
        return -1;
    }
    // Squaring keeps the order because neither side is negative by now. For 1,41 against √2, 141²
    // = 19881 is below 2·10^4, so the result is -1.
    const BigInteger left = x * x * BigInteger(root.radicand.denominator());
    const BigInteger right =
        BigInteger(root.radicand.numerator()) * BigInteger::powerOfTen(2 * scale);
    return (left <=> right) < 0 ? -1 : left == right ? 0 : 1;
}

bool equalsExactly(const TypedDecimal& typed, const Rational& value) {
    // The smallest scale that makes the typed number whole: 1 for 25e-1, and 0 when the exponent
    // is not negative.
    const std::int64_t scale = typed.exponent < 0 ? -typed.exponent : 0;
    return compareScaled(typed.scaled(scale), static_cast<std::size_t>(scale), value) == 0;
}

// Within half a hundredth of a fraction or a root: x - 0,005 <= value <= x + 0,005, over the
// common denominator 10^scale.
bool withinHundredths(const TypedDecimal& typed, const ExactValue& value) {
    // Three more digits make 0,005 whole as well. For 8,31 the scale is 5, x = 831000 and half =
    // 500, so √69 must lie from 8,305 to 8,315. Both ends count: 0,125 accepts 0,12 and 0,13.
    const std::int64_t scale = (typed.exponent < 0 ? -typed.exponent : 0) + 3;
    const BigInteger x = typed.scaled(scale);
    const BigInteger half =
        BigInteger(5) * BigInteger::powerOfTen(static_cast<std::size_t>(scale - 3));
    const auto s = static_cast<std::size_t>(scale);
    return compareScaled(x - half, s, value) <= 0 && compareScaled(x + half, s, value) >= 0;
}

bool withinHundredthsOfAngle(const TypedDecimal& typed, const VectorAngle& angle) {
    // Angles lie from 0 to 180: a number of a thousand and more is far off, and one below
    // 10^-30 is zero for this comparison.
    if (typed.leadingExponent() > 3) {
        return false;
    }
    long double number = 0;
    // Zero has the lowest possible leading exponent, so it skips the conversion too and number
    // stays 0.
    if (typed.leadingExponent() >= -30) {
        const std::string text = typed.asciiText();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw std::logic_error("a typed number the exercises cannot convert: " + text);
        }
    }
    const long double distance = std::fabs(number - approximately(ExactValue{angle}));
    constexpr long double half = 0.005L;
    if (distance <= half - angleMargin) {
        return true;
    }
    if (distance >= half + angleMargin) {
        return false;
    }
    return distance <= half;
}

std::string digitsOf(std::uint64_t value) {
    return std::to_string(value);
}

// sign, then whole / 10^decimals with exactly `decimals` digits after the separator.
std::string fixedText(bool negative, std::uint64_t magnitude, int decimals) {
    std::uint64_t power = 1;
    for (int i = 0; i < decimals; ++i) {
        power *= 10;
    }
    // The sign is dropped at zero, so a small negative value that rounds to nothing is not written
    // «-0,00».
    std::string text = negative && magnitude != 0 ? "-" : "";
    text += digitsOf(magnitude / power);
    if (decimals > 0) {
        std::string fraction = digitsOf(magnitude % power);
        text += decimalSeparator();
        // Restores the zeros the remainder loses: magnitude 5 with two decimals has the fraction
        // «5» and becomes «0,05».
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

Wide integerRoot(Wide n) {
    // The floating-point root is only a first guess, since n may have more digits than a long
    // double holds; the two loops move it to the exact floor. Needs n >= 0.
    auto root = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (root > 0 && root * root > n) {
        --root;
    }
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

// The value × 100 rounded to the nearest whole number, halves away from zero.
std::int64_t hundredths(const ExactValue& value) {
    if (const auto* fraction = std::get_if<Rational>(&value)) {
        const Wide p = fraction->numerator();
        const Wide q = fraction->denominator();
        // This is the floor of 100·|p|/q + 1/2, with the sign put back afterwards. 1/8 gives (200
        // + 8) / 16 = 13, and -1/8 gives -13.
        const Wide magnitude = (200 * (p < 0 ? -p : p) + q) / (2 * q);
        return static_cast<std::int64_t>(p < 0 ? -magnitude : magnitude);
    }
    if (const auto* root = std::get_if<SignedRoot>(&value)) {
        // 100·√(p/q) = √(10^4·p/q); its floor f is the root of the floor, and it rounds up
        // where (f + 1/2)² <= 10^4·p/q.
        const Wide p = root->radicand.numerator();
        const Wide q = root->radicand.denominator();
        Wide f = integerRoot(10000 * p / q);
        // The same test multiplied by 4q, so no fraction appears. For √69, f = 830 and 1661² =
        // 2758921 <= 2760000, so it rounds up to 831.
        if ((2 * f + 1) * (2 * f + 1) * q <= 40000 * p) {
            ++f;
        }
        return static_cast<std::int64_t>(root->sign < 0 ? -f : f);
    }
    return static_cast<std::int64_t>(std::llround(approximately(value) * 100));
}

} // namespace

bool answers(const TypedDecimal& typed, const ExactValue& value, AnswerPrecision precision) {
    if (precision == AnswerPrecision::Exact) {
        const auto* fraction = std::get_if<Rational>(&value);
        if (fraction == nullptr) {
            throw std::logic_error("an exact answer that is not a fraction");
        }
        return equalsExactly(typed, *fraction);
    }
    // Angles must be taken out first: compareScaled knows only fractions and roots, and its
    // std::get would throw on an angle.
    if (const auto* angle = std::get_if<VectorAngle>(&value)) {
        return withinHundredthsOfAngle(typed, *angle);
    }
    return withinHundredths(typed, value);
}

std::string decimalText(const Rational& value) {
    int decimals = 0;
    std::int64_t power = 1;
    // Looks for the smallest power of ten that the denominator divides: for 3/8 it is 1000, giving
    // 3·125 = 375 with three decimals, «0,375». A denominator such as 3 divides none, and the
    // search ends at 10^18, which still fits the type.
    while (power % value.denominator() != 0) {
        if (decimals == 18) {
            throw std::invalid_argument("not a finite decimal");
        }
        power *= 10;
        ++decimals;
    }
    const std::int64_t numerator = value.numerator();
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(numerator < 0 ? -numerator : numerator) *
        static_cast<std::uint64_t>(power / value.denominator());
    return fixedText(numerator < 0, magnitude, decimals);
}

std::string hundredthsText(const ExactValue& value) {
    const std::int64_t rounded = hundredths(value);
    return fixedText(rounded < 0, static_cast<std::uint64_t>(rounded < 0 ? -rounded : rounded), 2);
}

std::string valueText(const ExactValue& value, AnswerPrecision precision) {
    if (precision == AnswerPrecision::Exact) {
        // Throws std::bad_variant_access for a root or an angle, so Exact may only go with a
        // fraction.
        return decimalText(std::get<Rational>(value));
    }
    const std::string rounded = "≈ " + hundredthsText(value);
    if (const auto* fraction = std::get_if<Rational>(&value)) {
        // A short decimal is written exactly even when the answer allows rounding: 5/2 is «2,5».
        // Otherwise a small denominator shows the fraction as well, «1/3 ≈ 0,33», and a
        // denominator of 100 or more leaves only the rounded form.
        if (fraction->hasAtMostDecimals(2)) {
            return decimalText(*fraction);
        }
        if (fraction->denominator() < 100) {
            return std::to_string(fraction->numerator()) + "/" +
                   std::to_string(fraction->denominator()) + " " + rounded;
        }
        return rounded;
    }
    if (const auto* root = std::get_if<SignedRoot>(&value)) {
        // Only roots of whole numbers below a million are shown under the sign, as «√69 ≈ 8,31»;
        // other roots, like angles, fall through to the rounded form.
        if (root->radicand.denominator() == 1 && root->radicand.numerator() < 1000000) {
            return std::string(root->sign < 0 ? "-" : "") + "√" +
                   std::to_string(root->radicand.numerator()) + " " + rounded;
        }
    }
    return rounded;
}

} // namespace vectors::exercises
