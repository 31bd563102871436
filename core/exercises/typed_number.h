#pragma once
// A number typed as an answer, read exactly. Which texts are numbers is the program's parser's
// to say (parseReal, with the regional decimal separator only: the answer fields have the main
// window's key filter, which turns either decimal key into that separator, so a period under a
// comma separator reaches the core only by pasting, and is refused like any other text that is
// not a number). A text parseReal accepts is then taken apart by the same grammar — blanks,
// sign, digits, separator, digits, exponent, blanks — into its exact decimal value, which the
// double parseReal returns is not (0,3 is not the double 0,3). Private to the core.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "exercises/big_integer.h"

namespace vectors::exercises {

// digits × 10^exponent, exactly; zero has no digits.
struct TypedDecimal {
    bool negative = false;
    std::string digits; // significant digits, no leading or trailing zeros
    std::int64_t exponent = 0;

    // The decimal exponent E of the leading digit (10^E <= |value| < 10^(E+1)); for zero, a
    // number below every other.
    std::int64_t leadingExponent() const;
    // value × 10^scale as a whole number, for a scale at which it is one (scale >= -exponent).
    BigInteger scaled(std::int64_t scale) const;
    // An ASCII text of the value («-12345e-3») for std::from_chars.
    std::string asciiText() const;
};

// The text is not a number the parser reads.
struct NotANumber {};
// A number beyond the largest double, which the program does not read.
struct TooLarge {};

using TypedNumber = std::variant<TypedDecimal, NotANumber, TooLarge>;

// Reads a non-empty answer text.
TypedNumber readTypedNumber(std::string_view text);

} // namespace vectors::exercises
