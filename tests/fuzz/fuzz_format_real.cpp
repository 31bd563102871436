// formatReal on any finite double. The first byte picks the decimal separator (bit 1 set: the
// period; clear: the comma), the next eight are the double's bits. The text must be the general
// format: only digits, the minus, the separator and "E", at most 22 characters, at most 15
// significant digits without trailing zeros, the exponent form exactly outside 0.0001 up to
// 10^15, within half a unit of the 15th digit of the value; and it must read back to a double
// that formatReal writes as the same text.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

#include "arithmetic/float_fault.h"
#include "fuzz_check.h"
#include "number_text/number_text.h"

namespace {

using namespace vectors;
using namespace vectors::test;

// "-1,23456789012345E-308": the sign, 15 digits, the separator, "E", "-" and three digits.
constexpr std::size_t longestText = 22;

// The doubles whose 15 digits, 1,79769313486232E308, lie beyond the largest double, so that
// their text reads back as an overflow: the largest double and the three below it (with their
// negatives). The fourth below, 1,79769313486231491…E308, already rounds down.
constexpr double beyondReadBack[] = {0x1.fffffffffffffp+1023, 0x1.ffffffffffffep+1023,
                                     0x1.ffffffffffffdp+1023, 0x1.ffffffffffffcp+1023};

bool readsBackAsOverflow(double value) {
    for (const double listed : beyondReadBack) {
        if (std::fabs(value) == listed) {
            return true;
        }
    }
    return false;
}

std::string about(double value, const std::string& text) {
    char number[64];
    std::snprintf(number, sizeof number, "%a (%.17g)", value, value);
    return std::string(number) + " written as «" + shown(text) + "»";
}

// The layout of the text: sign, significant digits and the form, by the rules of the general
// format, without looking at the value.
void checkLayout(double value, const std::string& text, char separator) {
    if (text.empty() || text.size() > longestText) {
        finding("length of " + about(value, text));
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == separator)) {
            finding("a foreign character in " + about(value, text));
        }
    }
    if (value == 0) {
        if (text != "0") {
            finding("zero as " + about(value, text));
        }
        return;
    }
    std::size_t i = 0;
    if ((text[0] == '-') != (value < 0)) {
        finding("the sign of " + about(value, text));
    }
    i += value < 0 ? 1 : 0;
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(i, e == std::string::npos ? std::string::npos : e - i);
    const std::size_t point = mantissa.find(separator);
    const std::string whole = mantissa.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
    const auto allDigits = [](const std::string& s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
        (point != std::string::npos && (fraction.empty() || fraction.back() == '0'))) {
        finding("the digits of " + about(value, text));
    }
    const std::string digits = whole + fraction;
    const std::string significant = digits.substr(digits.find_first_not_of('0'));
    if (significant.size() > 15) {
        finding("more than 15 significant digits in " + about(value, text));
    }
    if (e == std::string::npos) {
        // 0.0001 <= |text| < 10^15: at most 15 whole digits, or "0" and at most three zeros
        // after the separator.
        const bool wholeOk = whole == "0" ? fraction.find_first_not_of('0') <= 3
                                          : whole[0] != '0' && whole.size() <= 15;
        if (!wholeOk) {
            finding("the plain form for " + about(value, text));
        }
        return;
    }
    const std::string exponent = text.substr(e + 1);
    const std::string exponentDigits = exponent.substr(exponent[0] == '-' ? 1 : 0);
    if (whole.size() != 1 || whole[0] == '0' || exponentDigits.empty() ||
        !allDigits(exponentDigits) || exponentDigits[0] == '0') {
        finding("the exponent form of " + about(value, text));
    }
    const long written = std::stol(exponent);
    if (written > -5 && written < 15) {
        finding("the exponent form within the plain range: " + about(value, text));
    }
}

// The text's value within half a unit of its 15th digit, which is at most 5 × 10^-15 of the
// value, and a little more for the 18-digit step before the rounding to 15 (a unit of the 18th
// digit); then the reading back adds half a unit of the double's last bit (2^-53 of the value,
// or half the least denormal).
void checkCloseness(double value, double readBack, const std::string& text) {
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double error = std::fabs(static_cast<long double>(readBack) - value);
    const long double allowed =
        (5.02e-15L + 0x1p-53L) * magnitude + std::numeric_limits<double>::denorm_min();
    if (error > allowed) {
        finding("the text is too far from the value: " + about(value, text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + sizeof(double)) {
        return 0;
    }
    const char separator = (data[0] & 2) != 0 ? '.' : ',';
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    if (!std::isfinite(value)) {
        return 0;
    }
    setDecimalSeparator(separator);
    std::string text;
    try {
        text = formatReal(value);
    } catch (const std::exception& failure) {
        finding("formatReal raised «" + std::string(failure.what()) + "»");
    }
    checkLayout(value, text, separator);
    if (readsBackAsOverflow(value)) {
        const std::string expected =
            std::string(value < 0 ? "-" : "") + "1" + separator + "79769313486232E308";
        if (text != expected) {
            finding("one of the largest doubles: " + about(value, text));
        }
        try {
            parseReal(text);
            finding("read back without overflow: " + about(value, text));
        } catch (const FloatFault& fault) {
            if (fault.kind() != FloatFaultKind::Overflow) {
                finding("read back with another fault: " + about(value, text));
            }
        }
        return 0;
    }
    try {
        const double readBack = parseReal(text);
        checkCloseness(value, readBack, text);
        const std::string again = formatReal(readBack);
        if (again != text) {
            finding(about(value, text) + " reads back as a double written «" + shown(again) + "»");
        }
    } catch (const std::exception& failure) {
        finding("reading back " + about(value, text) + " raised «" + failure.what() + "»");
    }
    return 0;
}
