#pragma once
// The tests' own reading of the number grammar, written from its rules and not from the
// program, for the parsers' differential test and their fuzzer: a plain left-to-right walk that
// says whether a field text is a number and, for a real, which doubles it may give. The exact
// values come from the C library (strtold for the extended value, exactly rounded, and strtod
// for the double, exactly rounded) in the "C" locale, whatever the process's locale is.

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

namespace vectors::test {

// The C library in the "C" locale, whatever the process's locale is.
inline locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

inline long double cStrtold(const std::string& text) {
    return strtold_l(text.c_str(), nullptr, cLocale());
}

inline double cStrtod(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, cLocale());
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The message of a text that is not a number: the whole text in quotes, each NUL written as
// the mark \0 (a backslash and a zero) so that the C-string message is not cut there.
inline std::string quotedText(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\0') {
            quoted += "\\0";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The place of the first character from `i` on that is not a blank; blanks are spaces only.
inline std::size_t pastBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i;
}

// Takes a sign at `i`, if there is one: whether it is a minus.
inline bool takeSign(std::string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        return text[i++] == '-';
    }
    return false;
}

struct RealReading {
    enum Kind { Number, Invalid, Overflow };
    Kind kind = Invalid;
    // The doubles the text may give: the extended value rounded to a double, or the exactly
    // rounded double. They differ, in the last bit, for rare texts.
    double viaExtended = 0;
    double nearest = 0;
};

inline RealReading readReal(std::string_view text, char separator) {
    RealReading reading;
    const std::size_t n = text.size();
    std::size_t i = pastBlanks(text, 0);
    const bool negative = takeSign(text, i);
    std::string digits; // integer and fraction digits together
    bool numberPart = false;
    while (i < n && isDigit(text[i])) {
        digits += text[i++];
        numberPart = true;
    }
    long fractionDigits = 0;
    if (i < n && text[i] == separator) {
        ++i;
        numberPart = true;
        while (i < n && isDigit(text[i])) {
            digits += text[i++];
            ++fractionDigits;
        }
    }
    if (!numberPart) {
        return reading;
    }
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        const bool exponentNegative = takeSign(text, i);
        // Digits are taken one at a time until the exponent reaches 500.
        while (i < n && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    if (pastBlanks(text, i) != n) {
        return reading;
    }

    reading.kind = RealReading::Number;
    const double zero = negative ? -0.0 : 0.0;
    reading.viaExtended = reading.nearest = zero;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return reading;
    }
    digits.erase(0, first);
    // The digits are gathered into one extended value before any scaling, and must fit.
    if (std::isinf(cStrtold(digits))) {
        reading.kind = RealReading::Invalid;
        return reading;
    }
    const long scale = exponent - fractionDigits;
    if (scale <= -5120) {
        return reading;
    }
    const std::string exact = (negative ? "-" : "") + digits + "e" + std::to_string(scale);
    const long double extended = cStrtold(exact);
    if (std::isinf(extended)) {
        reading.kind = RealReading::Invalid;
        return reading;
    }
    reading.viaExtended = static_cast<double>(extended);
    if (std::isinf(reading.viaExtended)) {
        reading.kind = RealReading::Overflow;
        return reading;
    }
    reading.nearest = cStrtod(exact);
    return reading;
}

inline int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The whole number a text gives, or nothing when it is not one.
inline std::optional<std::int32_t> readInteger(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = pastBlanks(text, 0);
    const bool negative = takeSign(text, i);
    bool hexadecimal = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }
    if (i == n) {
        return std::nullopt; // no digits
    }
    std::uint64_t value = 0;
    int significant = 0;
    for (; i < n; ++i) {
        const int digit = hexadecimal ? hexDigit(text[i]) : isDigit(text[i]) ? text[i] - '0' : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        if (value != 0 || digit != 0) {
            ++significant;
        }
        if (significant > (hexadecimal ? 8 : 10)) {
            return std::nullopt;
        }
        value = value * (hexadecimal ? 16 : 10) + static_cast<std::uint64_t>(digit);
    }
    if (hexadecimal) {
        // The 32 bits read as signed; a minus negates the pattern modulo 2^32.
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    if (value > (negative ? 2147483648u : 2147483647u)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                              : static_cast<std::int64_t>(value));
}

} // namespace vectors::test
