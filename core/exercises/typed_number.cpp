/*
 * Reads an answer in two passes: parseReal decides whether the text is a number, and decompose
 * then walks the same characters into a sign, significant digits and a power of ten. The second
 * pass checks nothing itself, so it may only see text the first has accepted. The members of
 * TypedDecimal work from that normalised form, in which zero is the empty digit string.
 */
#include "exercises/typed_number.h"

#include <cstddef>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"

namespace vectors::exercises {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of a text parseReal has accepted. Its grammar: blanks, an optional sign, digits,
// an optional separator with digits, an optional E or e with an optional sign and digits,
// blanks.
TypedDecimal decompose(std::string_view text) {
    std::size_t p = 0;
    const std::size_t end = text.size();
    while (p < end && text[p] == ' ') {
        ++p;
    }
    TypedDecimal number;
    if (p < end && (text[p] == '+' || text[p] == '-')) {
        number.negative = text[p] == '-';
        ++p;
    }
    std::string digits;
    while (p < end && isDigit(text[p])) {
        digits += text[p++];
    }
    std::int64_t fractionDigits = 0;
    if (p < end && text[p] == decimalSeparator()) {
        ++p;
        while (p < end && isDigit(text[p])) {
            digits += text[p++];
            ++fractionDigits;
        }
    }
    std::int64_t exponent = 0;
    if (p < end && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (text[p] == '+' || text[p] == '-')) {
            negativeExponent = text[p] == '-';
            ++p;
        }
        // The parser takes at most four significant exponent digits; leading zeros are many.
        while (p < end && isDigit(text[p])) {
            // Stops adding digits once the value has seven of them, so a long run cannot overflow;
            // the remaining digits are still skipped.
            if (exponent < 1000000) {
                exponent = exponent * 10 + (text[p] - '0');
            }
            ++p;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    const std::size_t first = digits.find_first_not_of('0');
    // Zero in any spelling, «-0,00» or «0e5», becomes one value: no sign, no digits, exponent 0.
    if (first == std::string::npos) {
        number.negative = false;
        return number;
    }
    const std::size_t last = digits.find_last_not_of('0');
    number.digits = digits.substr(first, last + 1 - first);
    const auto trailingZeros = static_cast<std::int64_t>(digits.size() - 1 - last);
    // «1,50» gives digits 150 with two after the separator; one trailing zero is cut, so 15 and 0
    // - 2 + 1 = -1.
    number.exponent = exponent - fractionDigits + trailingZeros;
    return number;
}

} // namespace

std::int64_t TypedDecimal::leadingExponent() const {
    if (digits.empty()) {
        return INT64_MIN;
    }
    return exponent + static_cast<std::int64_t>(digits.size()) - 1;
}

BigInteger TypedDecimal::scaled(std::int64_t scale) const {
    // A negative exponent + scale would wrap to a huge size_t here.
    BigInteger value = BigInteger::fromDigits(digits) *
                       BigInteger::powerOfTen(static_cast<std::size_t>(exponent + scale));
    return negative ? -value : value;
}

std::string TypedDecimal::asciiText() const {
    if (digits.empty()) {
        return "0";
    }
    // Written without a separator, 2,5 as «25e-1», so the regional setting cannot affect it.
    return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

TypedNumber readTypedNumber(std::string_view text) {
    try {
        (void)parseReal(text);
    } catch (const ConversionError&) {
        return NotANumber{};
    } catch (const FloatFault&) {
        return TooLarge{};
    }
    return decompose(text);
}

} // namespace vectors::exercises
