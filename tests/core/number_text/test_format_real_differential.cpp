// formatReal against the C library's exact decimal conversion: glibc's "%.17e" gives the
// exactly rounded 18 significant digits, and the second rounding and the layout are done here
// again, on strings, straight from the rules.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "number_text/number_text.h"

namespace {

// memcpy carries the 64 bits over unchanged; a numeric cast would convert the integer's value
// instead, and a pointer cast would break the aliasing rule.
double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Works on the form 0.ddd times 10^exponent: 123.456 has exponent 3 and 0.0001 has exponent -3.
// The layout branches test that number, and only the E form shifts it back by one.
std::string expectedText(double value, char separator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // Negative zero compares equal to zero, so it leaves here without a sign.
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    // Index 1 of the buffer is the decimal point, so the leading digit and the 17 after it are
    // joined around it; fabs has kept a minus sign from moving them.
    const std::string digits18 = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;

    std::string digits = digits18.substr(0, 15);
    // A half goes up, so the 16th digit alone decides: 500 to 999 in digits 16 to 18 start with 5
    // or more, 499 does not.
    if (digits18[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        // Fifteen nines carried out at the left: 999999999999999.5 has exponent 15, becomes the
        // digit 1 with exponent 16 and ends up as 1E15.
        if (i < 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    // The value is not zero here, so a nonzero digit remains and the loop ends before the string
    // is empty.
    while (digits.back() == '0') {
        digits.pop_back();
    }
    const int n = static_cast<int>(digits.size());

    std::string text = value < 0 ? "-" : "";
    if (exponent >= 1 && exponent <= 15) {
        // 100000 gives the single digit 1 with exponent 6, so five zeros fill the integer part and
        // no separator is written.
        if (n <= exponent) {
            text += digits + std::string(exponent - n, '0');
        } else {
            text += digits.substr(0, exponent) + separator + digits.substr(exponent);
        }
    } else if (exponent >= -3 && exponent <= 0) {
        text += std::string("0") + separator + std::string(-exponent, '0') + digits;
    } else {
        text += digits.substr(0, 1);
        if (n > 1) {
            text += separator + digits.substr(1);
        }
        text += "E" + std::to_string(exponent - 1);
    }
    return text;
}

// Random bit patterns cover the whole range; the rest sit where the layout or the rounding
// changes: powers of ten and their neighbours, the exponent-form borders at 10^15 and 0.0001,
// denormals, and 15-digit halves whose exact digits 16 to 18 straddle 499/500.
std::vector<double> generatedValues() {
    std::vector<double> values;
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 300000; ++i) {
        const double value = fromBits(random());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (int i = 0; i < 20000; ++i) {
        // The mask keeps the 52 fraction bits and clears the sign and the exponent field, which
        // leaves denormals or zero.
        values.push_back(fromBits(random() & ((std::uint64_t{1} << 52) - 1)));
    }
    for (int k = -324; k <= 308; ++k) {
        double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        for (int step = 0; step < 4; ++step) {
            values.push_back(power);
            power = std::nextafter(power, 0.0);
        }
        power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        // Steps before it stores, because the loop above has already stored the power itself.
        for (int step = 0; step < 4; ++step) {
            power = std::nextafter(power, std::numeric_limits<double>::infinity());
            values.push_back(power);
        }
    }
    for (const double border : {1e15, 1e-4, 0.0009995, 999999999999999.5, 0.00009999999999999995}) {
        double below = border;
        double above = border;
        for (int step = 0; step < 64; ++step) {
            values.push_back(below = std::nextafter(below, 0.0));
            values.push_back(above = std::nextafter(above, 1e300));
        }
    }
    // n + 0.5 at the 15th digit, for random 15-digit n at random decimal exponents.
    std::uniform_int_distribution<std::uint64_t> fifteen(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponents(-320, 290);
    for (int i = 0; i < 20000; ++i) {
        const std::string text =
            std::to_string(fifteen(random)) + "5e" + std::to_string(exponents(random));
        double value = std::strtod(text.c_str(), nullptr);
        values.push_back(value);
        values.push_back(std::nextafter(value, 0.0));
        values.push_back(std::nextafter(value, 1e300));
    }
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    // The size is taken once, since the loop lengthens the vector and would otherwise never reach
    // its end.
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(-values[i]);
    }
    return values;
}

TEST(FormatRealDifferential, MatchesTheExactDigitsRoundedAgain) {
    const std::vector<double> values = generatedValues();
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char separator = i % 2 == 0 ? ',' : '.';
        vectors::setDecimalSeparator(separator);
        const double value = values[i];
        const std::string actual = vectors::formatReal(value);
        const std::string expected = expectedText(value, separator);
        // The increment is reached only after a difference, so each mismatch is counted while only
        // the first 20 are printed.
        if (actual != expected && ++mismatches <= 20) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%a", value);
            ADD_FAILURE() << hex << ": formatReal wrote " << actual << ", expected " << expected;
        }
    }
    vectors::setDecimalSeparator('.');
    EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

} // namespace
