#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "extended.h"
#include "float_fault.h"

namespace vectors {

namespace {

char currentSeparator = '.';

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

[[noreturn]] void throwInvalidReal(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw ConversionError(message);
}

[[noreturn]] void throwInvalidInteger(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw ConversionError(message);
}

// A positive decimal number 0.d1d2...dn × 10^exponent10, d1 not zero. The digits are kept as
// text because the borders they describe are thousands of digits long.
struct Decimal {
    std::string_view digits;
    std::int64_t exponent10;
};

int compareDecimal(const Decimal& a, const Decimal& b) noexcept {
    if (a.exponent10 != b.exponent10) {
        return a.exponent10 < b.exponent10 ? -1 : 1;
    }
    const std::size_t length = std::max(a.digits.size(), b.digits.size());
    for (std::size_t i = 0; i < length; ++i) {
        const char da = i < a.digits.size() ? a.digits[i] : '0';
        const char db = i < b.digits.size() ? b.digits[i] : '0';
        if (da != db) {
            return da < db ? -1 : 1;
        }
    }
    return 0;
}

// The exact decimal digits of (2 × high + 1) × 2^power, an integer. Only the rare texts that
// reach a border of the extended or the double range need them, so they are worked out once,
// on first use, by schoolbook arithmetic in base 10^9.
std::string integerDigits(std::uint64_t high, int power) {
    constexpr std::uint32_t base = 1000000000;
    std::vector<std::uint32_t> limbs; // least significant first
    auto multiplyAdd = [&limbs](std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % base);
            carry = product / base;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
    };
    limbs.push_back(static_cast<std::uint32_t>(high % base));
    limbs.push_back(static_cast<std::uint32_t>(high / base % base));
    limbs.push_back(static_cast<std::uint32_t>(high / base / base));
    multiplyAdd(2, 1);
    for (; power >= 29; power -= 29) {
        multiplyAdd(std::uint32_t{1} << 29, 0);
    }
    multiplyAdd(std::uint32_t{1} << power, 0);
    while (limbs.size() > 1 && limbs.back() == 0) {
        limbs.pop_back();
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        digits.append(9 - part.size(), '0');
        digits += part;
    }
    return digits;
}

// The least magnitude that rounds to infinity in the extended format: halfway between the
// largest extended value (2^64 - 1) × 2^16320 and 2^16384, a tie that rounds up.
const std::string& extendedOverflowDigits() {
    static const std::string digits =
        integerDigits(std::numeric_limits<std::uint64_t>::max(), 16319);
    return digits;
}

// The least magnitude whose extended value, rounded again to a double, overflows: the extended
// value must reach (2^54 - 1) × 2^970, halfway above the largest double, and every magnitude
// from half an extended unit (2^959) below it rounds there.
const std::string& doubleOverflowDigits() {
    static const std::string digits =
        integerDigits(std::numeric_limits<std::uint64_t>::max() - (std::uint64_t{1} << 10), 959);
    return digits;
}

bool reachesExtendedOverflow(std::string_view digits, std::int64_t exponent10) {
    const std::string& border = extendedOverflowDigits();
    return compareDecimal({digits, exponent10},
                          {border, static_cast<std::int64_t>(border.size())}) >= 0;
}

constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number part of a real that passed the grammar: where its digits stand and how far the
// exponent moves the separator.
struct RealText {
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
    bool negative = false;
};

// Texts with more than 19 significant digits, or beyond the exact powers of ten: the value
// is the one the digits denote, judged against the borders of the extended range first.
double readLongReal(std::string_view text, const RealText& real) {
    std::string digits;
    digits.reserve(real.integerDigits.size() + real.fractionDigits.size() + 24);
    digits += real.integerDigits;
    digits += real.fractionDigits;
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const double zero = real.negative ? -0.0 : 0.0;
    if (firstSignificant == std::string::npos) {
        return zero;
    }
    digits.erase(0, firstSignificant);
    const auto significantCount = static_cast<std::int64_t>(digits.size());
    // The digits are first gathered into one extended integer, which must itself fit.
    if (significantCount >= 4933 && reachesExtendedOverflow(digits, significantCount)) {
        throwInvalidReal(text);
    }
    const std::int64_t scale =
        real.exponent - static_cast<std::int64_t>(real.fractionDigits.size());
    if (scale <= -5120) {
        return zero;
    }
    const std::int64_t exponent10 = significantCount + scale;
    if (exponent10 >= 4933 && reachesExtendedOverflow(digits, exponent10)) {
        throwInvalidReal(text);
    }
    if (exponent10 > 309) {
        throw FloatFault(FloatFaultKind::Overflow);
    }
    if (exponent10 < -330) {
        return zero;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const auto exponentPosition = digits.size();
    digits += 'e';
    const std::int64_t digitsScale = exponent10 - static_cast<std::int64_t>(exponentPosition);
    digits += std::to_string(digitsScale);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        if (exponent10 > 0) {
            throw FloatFault(FloatFaultKind::Overflow);
        }
        return zero;
    }
    if (value == std::numeric_limits<double>::max()) {
        const std::string& border = doubleOverflowDigits();
        const std::string_view significant(digits.data(), exponentPosition);
        if (compareDecimal({significant, exponent10},
                           {border, static_cast<std::int64_t>(border.size())}) >= 0) {
            throw FloatFault(FloatFaultKind::Overflow);
        }
    }
    return real.negative ? -value : value;
}

// The 15 significant digits of a finite non-zero magnitude and its decimal exponent E, with
// 10^(E-1) <= |value| < 10^E after rounding. The 18 digits come exactly rounded from the
// standard conversion; the second rounding to 15 looks at the 16th digit only, so digits
// 16 to 18 of 499 round down and 500 round up.
struct Digits15 {
    std::uint64_t digits; // 10^14 <= digits < 10^15
    int exponent;
};

Digits15 exactDigits15(double magnitude) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    // buffer: d.ddddddddddddddddde[+-]x…
    std::uint64_t first15 = static_cast<std::uint64_t>(buffer[0] - '0');
    for (int i = 2; i < 16; ++i) {
        first15 = first15 * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
    }
    const int digit16 = buffer[16] - '0';
    const char* exponentText = buffer + 20;
    int exponent10 = 0;
    for (const char* p = exponentText + 1; p < result.ptr; ++p) {
        exponent10 = exponent10 * 10 + (*p - '0');
    }
    if (*exponentText == '-') {
        exponent10 = -exponent10;
    }
    int exponent = exponent10 + 1;
    if (digit16 >= 5) {
        ++first15;
        if (first15 == 1000000000000000) {
            first15 = 100000000000000;
            ++exponent;
        }
    }
    return {first15, exponent};
}

std::string layOut(bool negative, Digits15 value) {
    char digits[15];
    std::uint64_t rest = value.digits;
    for (int i = 14; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int count = 15;
    while (digits[count - 1] == '0') {
        --count;
    }
    const char separator = currentSeparator;
    const int exponent = value.exponent;
    char text[32];
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    if (exponent >= 1 && exponent <= 15) {
        if (count <= exponent) {
            for (int i = 0; i < count; ++i) {
                *out++ = digits[i];
            }
            for (int i = count; i < exponent; ++i) {
                *out++ = '0';
            }
        } else {
            for (int i = 0; i < exponent; ++i) {
                *out++ = digits[i];
            }
            *out++ = separator;
            for (int i = exponent; i < count; ++i) {
                *out++ = digits[i];
            }
        }
    } else if (exponent >= -3 && exponent <= 0) {
        *out++ = '0';
        *out++ = separator;
        for (int i = exponent; i < 0; ++i) {
            *out++ = '0';
        }
        for (int i = 0; i < count; ++i) {
            *out++ = digits[i];
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = separator;
            for (int i = 1; i < count; ++i) {
                *out++ = digits[i];
            }
        }
        *out++ = 'E';
        int shown = exponent - 1;
        if (shown < 0) {
            *out++ = '-';
            shown = -shown;
        }
        out = std::to_chars(out, text + sizeof text, shown).ptr;
    }
    return std::string(text, out);
}

} // namespace

char decimalSeparator() noexcept {
    return currentSeparator;
}

void setDecimalSeparator(char separator) noexcept {
    currentSeparator = separator;
}

double parseReal(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    RealText real;
    if (p != end && (*p == '+' || *p == '-')) {
        real.negative = *p == '-';
        ++p;
    }
    // Up to 19 significant digits fit in 64 bits; more send the text to the long way.
    std::uint64_t mantissa = 0;
    std::size_t significant = 0;
    const char* const integerBegin = p;
    for (; p != end && isDigit(*p); ++p) {
        if (mantissa != 0 || *p != '0') {
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            }
            ++significant;
        }
    }
    real.integerDigits = std::string_view(integerBegin, static_cast<std::size_t>(p - integerBegin));
    bool hasSeparator = false;
    if (p != end && *p == currentSeparator) {
        hasSeparator = true;
        ++p;
        const char* const fractionBegin = p;
        for (; p != end && isDigit(*p); ++p) {
            if (mantissa != 0 || *p != '0') {
                if (significant < 19) {
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                }
                ++significant;
            }
        }
        real.fractionDigits =
            std::string_view(fractionBegin, static_cast<std::size_t>(p - fractionBegin));
    }
    if (real.integerDigits.empty() && !hasSeparator) {
        throwInvalidReal(text);
    }
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        // Consumption stops once the exponent reaches 500: a further digit is left over and
        // makes the text invalid below, while 1E999 is read whole.
        int exponent = 0;
        for (; p != end && isDigit(*p) && exponent < 500; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        real.exponent = exponentNegative ? -exponent : exponent;
    }
    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end) {
        throwInvalidReal(text);
    }
    if (significant <= 19) {
        if (mantissa == 0) {
            return real.negative ? -0.0 : 0.0;
        }
        // Both the digits and the power of ten are exact doubles, so the one operation rounds
        // correctly.
        const std::int64_t scale =
            real.exponent - static_cast<std::int64_t>(real.fractionDigits.size());
        if (mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
            double value = static_cast<double>(mantissa);
            value = scale < 0 ? value / exactPowersOfTen[-scale] : value * exactPowersOfTen[scale];
            return real.negative ? -value : value;
        }
    }
    return readLongReal(text, real);
}

std::int32_t parseInteger(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end) {
        throwInvalidInteger(text);
    }
    bool hexadecimal = false;
    if (*p == '$' || *p == 'x' || *p == 'X') {
        hexadecimal = true;
        ++p;
    } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
        hexadecimal = true;
        p += 2;
    }
    if (p == end) {
        throwInvalidInteger(text);
    }
    std::uint64_t value = 0;
    if (hexadecimal) {
        for (; p != end; ++p) {
            unsigned digit = 0;
            if (isDigit(*p)) {
                digit = static_cast<unsigned>(*p - '0');
            } else if (*p >= 'A' && *p <= 'F') {
                digit = static_cast<unsigned>(*p - 'A' + 10);
            } else if (*p >= 'a' && *p <= 'f') {
                digit = static_cast<unsigned>(*p - 'a' + 10);
            } else {
                throwInvalidInteger(text);
            }
            value = value * 16 + digit;
            if (value > 0xFFFFFFFFu) {
                throwInvalidInteger(text);
            }
        }
        auto bits = static_cast<std::uint32_t>(value);
        if (negative) {
            bits = 0u - bits;
        }
        return static_cast<std::int32_t>(bits);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (; p != end; ++p) {
        if (!isDigit(*p)) {
            throwInvalidInteger(text);
        }
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        if (value > limit) {
            throwInvalidInteger(text);
        }
    }
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value))
                    : static_cast<std::int32_t>(value);
}

std::string formatReal(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    const bool negative = std::signbit(value);
    if (std::isinf(value)) {
        return negative ? "-INF" : "INF";
    }
    if (value == 0.0) {
        return "0";
    }
    return layOut(negative, exactDigits15(std::fabs(value)));
}

} // namespace vectors
