#include "number_text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "arithmetic/float_fault.h"
#include "number_text/number_text_powers.h"

namespace vectors {

namespace {

char currentSeparator = '.';

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// An estimate of E, the decimal exponent with 10^(E-1) <= value < 10^E, for a positive finite
// double. log2 of the value is read from its bits as the binary exponent plus the fraction bits
// taken as a fraction, a chord that lies at most 0.09 below the curve, and multiplied by log10 2
// in fixed point. The estimate is E, sometimes one less, and (by the rounding of log10 2) in
// rare cases one more.
int estimatedDecimalExponent(double value) noexcept {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52);
    std::int64_t binaryExponent;
    std::uint64_t fraction20; // the first 20 bits after the leading one
    if (biased != 0) {
        binaryExponent = biased - 1023;
        fraction20 = (bits >> 32) & 0xFFFFF;
    } else {
        const int leadingZeros = std::countl_zero(bits);
        binaryExponent = 63 - leadingZeros - 1074;
        fraction20 = leadingZeros == 63 ? 0 : (bits << (leadingZeros + 1)) >> 44;
    }
    const std::int64_t log2Fixed20 =
        binaryExponent * 1048576 + static_cast<std::int64_t>(fraction20);
    constexpr std::int64_t log10Of2Fixed32 = 1292913986;
    return static_cast<int>((log2Fixed20 * log10Of2Fixed32) >> 52) + 1;
}

// The message of a ConversionError: the text in single quotes, then `rest`. The message
// travels as a C string (what()), which would end at a NUL of the text and hide everything after
// it, so each NUL is quoted as the two characters \0, which every font can show.
std::string conversionMessage(std::string_view text, std::string_view rest) {
    constexpr std::string_view nulMark = "\\0";
    std::string message;
    message.reserve(text.size() + rest.size() + 2);
    message += '\'';
    for (std::size_t start = 0;;) {
        const std::size_t nul = text.find('\0', start);
        message += text.substr(start, nul - start);
        if (nul == std::string_view::npos) {
            break;
        }
        message += nulMark;
        start = nul + 1;
    }
    message += '\'';
    message += rest;
    return message;
}

[[noreturn]] void throwInvalidReal(std::string_view text) {
    throw ConversionError(conversionMessage(text, " is not a valid floating point value"));
}

[[noreturn]] void throwInvalidInteger(std::string_view text) {
    throw ConversionError(conversionMessage(text, " is not a valid integer value"));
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
    char part[16];
    std::string digits(part, std::to_chars(part, part + sizeof part, limbs.back()).ptr);
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const auto length =
            static_cast<std::size_t>(std::to_chars(part, part + sizeof part, limbs[i]).ptr - part);
        digits.append(9 - length, '0');
        digits.append(part, length);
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

// digits × 10^scale rounded to the nearest double, for digits > 0 and a scale within the table.
// The digits, shifted up to 64 bits, times the 64-bit mantissa of the power of ten is an exact
// 128-bit product; its top 64 bits are within two of their last units of the exact value
// (one from the rounding of the power, one from the cut). They round correctly to the
// double's 53 bits unless the 11 bits cut off lie within a few units of the halfway point;
// those values, and results beyond the normal doubles, are left to the long way (false).
bool scaledToDouble(std::uint64_t digits, int scale, double& result) noexcept {
    const int leadingZeros = std::countl_zero(digits);
    const detail::PowerOfTenBits power = detail::powerOfTenAsBits(scale);
    const detail::Uint128 product = detail::Uint128{digits << leadingZeros} * power.mantissa;
    const int belowTop = static_cast<int>(static_cast<std::uint64_t>(product >> 64) >> 63) ^ 1;
    const auto top = static_cast<std::uint64_t>(product >> (64 - belowTop));
    // 2^binaryExponent <= value < 2^(binaryExponent + 1)
    int binaryExponent = power.exponent - leadingZeros + 127 - belowTop;
    const auto cut = static_cast<unsigned>(top & 0x7FF);
    if (cut >= 0x3FC && cut <= 0x404) {
        return false;
    }
    std::uint64_t significand = (top >> 11) + (cut > 0x400 ? 1 : 0);
    if (significand == std::uint64_t{1} << 53) {
        significand >>= 1;
        ++binaryExponent;
    }
    if (binaryExponent < -1022 || binaryExponent > 1023) {
        return false;
    }
    const std::uint64_t bits = static_cast<std::uint64_t>(binaryExponent + 1023) << 52 |
                               (significand & ((std::uint64_t{1} << 52) - 1));
    std::memcpy(&result, &bits, sizeof result);
    return true;
}

// The number part of a real that passed the grammar: where its digits stand and how far the
// exponent moves the separator.
struct RealText {
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
    bool negative = false;
};

// The texts the fast paths leave: more than 19 significant digits, scales beyond the table,
// values near a halfway point or outside the normal doubles. The value is the one the digits
// denote, judged against the borders of the extended range first and then rounded exactly.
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
    char scaleText[24];
    digits.append(scaleText,
                  std::to_chars(scaleText, scaleText + sizeof scaleText, digitsScale).ptr);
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

// The 15 significant digits of a finite non-zero magnitude, trailing zeros included, and its
// decimal exponent E, with 10^(E-1) <= magnitude < 10^E after rounding.
struct Digits15 {
    std::uint32_t high; // digits 1 to 7, 10^6 <= high < 10^7
    std::uint32_t low;  // digits 8 to 15
    int exponent;
};

// The 18 digits come exactly rounded from the standard conversion; the second rounding to 15
// looks at the 16th digit only, so digits 16 to 18 of 499 round down and 500 round up.
[[gnu::noinline]] Digits15 exactDigits15(double magnitude) {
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
    return {static_cast<std::uint32_t>(first15 / 100000000),
            static_cast<std::uint32_t>(first15 % 100000000), exponent};
}

// The same 15 digits without the exact conversion. The magnitude's 53 bits times the 64-bit
// mantissa of the power of ten that brings it to 18 digits is one exact 128-bit product, off
// from the exact scaled value only by the rounding of that mantissa: by at most 2^-64 of the
// value, a twentieth of a unit of the 18th digit. Only digits 16 to 18 decide the second
// rounding, and only at 499/500, so the digits below that border, 499 plus a fraction, go to
// the exact conversion. At a power of ten the estimate of E may land on either side: rounding
// up there gives the same digits both ways.
[[gnu::always_inline]] inline Digits15 fastDigits15(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t significand; // magnitude = significand × 2^binaryExponent, top bit set
    int binaryExponent;
    if (biased != 0) {
        significand = bits << 11 | std::uint64_t{1} << 63;
        binaryExponent = biased - 1075 - 11;
    } else {
        const int leadingZeros = std::countl_zero(bits);
        significand = bits << leadingZeros;
        binaryExponent = -1074 - leadingZeros;
    }
    // For E or E ± 1 the scaled value lies from 2^53 up to below 2^64 and the full product from
    // 2^126 up to below 2^128, so it would be shifted by 63 to 74 bits. The part beyond 63 is
    // taken from the significand first, whose low 11 bits are zero, so the product's shift is
    // fixed.
    auto scaledDown = [significand, binaryExponent](int exponent) {
        const detail::PowerOfTenBits power = detail::powerOfTenAsBits(18 - exponent);
        const int preShift = -(binaryExponent + power.exponent) - 63;
        const detail::Uint128 product = detail::Uint128{significand >> preShift} * power.mantissa;
        return static_cast<std::uint64_t>(product >> 63);
    };
    constexpr std::uint64_t tenTo17 = 100000000000000000;
    int exponent = estimatedDecimalExponent(magnitude);
    std::uint64_t scaled = scaledDown(exponent); // the 18 digits, truncated
    if (scaled >= 10 * tenTo17) {
        ++exponent;
        scaled = scaledDown(exponent);
    } else if (scaled < tenTo17) {
        --exponent;
        scaled = scaledDown(exponent);
    }
    const auto last3 = static_cast<unsigned>(scaled % 1000);
    if (last3 == 499 || scaled < tenTo17 - 1000 || scaled > 10 * tenTo17) {
        return exactDigits15(magnitude);
    }
    // Both halves straight from the 18 digits, so neither waits for the other's division.
    auto high = static_cast<std::uint32_t>(scaled / 100000000000);
    auto low = static_cast<std::uint32_t>(scaled / 1000 - std::uint64_t{high} * 100000000) +
               (last3 >= 500 ? 1u : 0u);
    if (low == 100000000) { // the rounding carries into the high digits
        low = 0;
        ++high;
        if (high == 10000000) {
            high = 1000000;
            ++exponent;
        }
    }
    return {high, low, exponent};
}

using detail::Uint128;

// The digits of every exponent the exponent form can show (|E - 1| <= 324) in the low three
// bytes, in text order, and their count in the top byte: exponents of two and three digits
// are about equally common, and a table spares the branch between them.
constexpr std::array<std::uint32_t, 325> makeExponentTexts() {
    std::array<std::uint32_t, 325> texts{};
    for (std::uint32_t n = 0; n < texts.size(); ++n) {
        const std::uint32_t width = n >= 100 ? 3 : n >= 10 ? 2 : 1;
        std::uint32_t text = 0;
        for (std::uint32_t rest = n, i = width; i-- > 0; rest /= 10) {
            text |= ('0' + rest % 10) << (8 * i);
        }
        texts[n] = text | width << 24;
    }
    return texts;
}

constexpr std::array<std::uint32_t, 325> exponentTexts = makeExponentTexts();

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

std::uint64_t digitPairBits(std::uint64_t pair) noexcept {
    std::uint16_t bits;
    std::memcpy(&bits, digitPairs + 2 * pair, sizeof bits);
    return bits;
}

// Eight decimal digits of value (< 10^8), one digit value per byte, the first digit in the
// lowest byte (so in text order once stored). value / 10^8 is held as a 64-bit fraction,
// rounded up; each multiplication by 100 brings the next two digits above the point, four
// short multiplications in place of a chain of divisions. The excess from rounding up stays
// below 10^8 / 2^64 of the eighth digit, short of the next multiple of 10^-8 the exact
// fraction could reach, so every pair comes out exact.
[[gnu::always_inline]] inline std::uint64_t eightDigits(std::uint32_t value) noexcept {
    constexpr std::uint64_t reciprocal = 184467440738; // ceil(2^64 / 10^8)
    std::uint64_t fraction = value * reciprocal;
    std::uint64_t text = 0;
    for (int pair = 0; pair < 4; ++pair) {
        const Uint128 product = Uint128{fraction} * 100;
        text |= digitPairBits(static_cast<std::uint64_t>(product >> 64)) << (16 * pair);
        fraction = static_cast<std::uint64_t>(product);
    }
    return text - 0x3030303030303030;
}

void store(char* out, Uint128 bytes) noexcept {
    std::memcpy(out, &bytes, sizeof bytes);
}

// The text is assembled from 16-byte stores of the digits kept in a register, each at its
// place, so digits are never read back from memory; the buffer has room beyond the longest
// text ("-1,23456789012345E-308", 22 characters) for the bytes past the end.
[[gnu::always_inline]] inline std::string layOut(bool negative, Digits15 value) {
    const std::uint64_t high = eightDigits(value.high);
    const std::uint64_t low = eightDigits(value.low);
    // The first of the high eight digits is a leading zero; byte 15 stays zero.
    const Uint128 values = Uint128{high >> 8 | low << 56} | Uint128{low >> 8} << 64;
    const auto highHalf = static_cast<std::uint64_t>(values >> 64);
    const int zeroBytes = highHalf != 0
                              ? std::countl_zero(highHalf) / 8
                              : 8 + std::countl_zero(static_cast<std::uint64_t>(values)) / 8;
    const int count = 16 - zeroBytes; // significant digits, trailing zeros dropped
    constexpr std::uint64_t zeros = 0x3030303030303030;
    const Uint128 digits = values + (Uint128{zeros} << 64 | zeros);

    const char separator = currentSeparator;
    const int exponent = value.exponent;
    char text[64];
    text[0] = '-';
    char* const start = text + (negative ? 1 : 0);
    char* end;
    if (exponent >= 1 && exponent <= 15) {
        store(start, digits); // the zeros of a whole number are digits already
        if (count <= exponent) {
            end = start + exponent;
        } else {
            start[exponent] = separator;
            store(start + exponent + 1, digits >> (8 * exponent));
            end = start + count + 1;
        }
    } else if (exponent >= -3 && exponent <= 0) {
        const char leading[] = {'0', separator, '0', '0', '0'};
        std::memcpy(start, leading, sizeof leading);
        store(start + 2 - exponent, digits);
        end = start + 2 - exponent + count;
    } else {
        store(start + 1, digits);
        start[0] = static_cast<char>(digits);
        end = start + 1;
        if (count > 1) {
            start[1] = separator;
            end = start + count + 1;
        }
        int shown = exponent - 1;
        char mark[2] = {'E', '-'};
        std::memcpy(end, mark, 2);
        end += shown < 0 ? 2 : 1;
        shown = shown < 0 ? -shown : shown;
        const std::uint32_t exponentText = exponentTexts[static_cast<std::size_t>(shown)];
        std::memcpy(end, &exponentText, sizeof exponentText);
        end += exponentText >> 24;
    }
    return std::string(text, end);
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
    // Up to 19 significant digits fit in 64 bits; more send the text to the long way, so the
    // digits are gathered without a check and the wrapped value of a longer run is not used.
    std::uint64_t mantissa = 0;
    const char* const integerBegin = p;
    while (p != end && *p == '0') {
        ++p;
    }
    const char* significantBegin = p;
    for (; p != end && isDigit(*p); ++p) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    std::size_t significant = static_cast<std::size_t>(p - significantBegin);
    real.integerDigits = std::string_view(integerBegin, static_cast<std::size_t>(p - integerBegin));
    bool hasSeparator = false;
    if (p != end && *p == currentSeparator) {
        hasSeparator = true;
        ++p;
        const char* const fractionBegin = p;
        if (significant == 0) {
            while (p != end && *p == '0') {
                ++p;
            }
        }
        significantBegin = p;
        for (; p != end && isDigit(*p); ++p) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        significant += static_cast<std::size_t>(p - significantBegin);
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
        if (scale >= detail::powerOfTenMin && scale <= detail::powerOfTenMax) {
            double value;
            if (scaledToDouble(mantissa, static_cast<int>(scale), value)) {
                return real.negative ? -value : value;
            }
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
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0.0 && magnitude <= std::numeric_limits<double>::max())) {
        if (std::isnan(value)) {
            return "NAN";
        }
        if (std::isinf(value)) {
            return value < 0 ? "-INF" : "INF";
        }
        return "0";
    }
    return layOut(std::signbit(value), fastDigits15(magnitude));
}

} // namespace vectors
