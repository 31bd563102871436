/*
 * Checks how numbers are written as text, in two ways. A seeded random run compares decimalText,
 * which gets digits and an exponent, with formatReal on the double of the same value, and the two
 * must agree character for character. A table then fixes the texts for rounding, very large and
 * very small values, roots and the = and ≈ signs. The last test covers wholeSquaredLength, which
 * gives an integer or nullopt. The texts expect a decimal comma, so those tests run on
 * CommaSeparatorTest; the last one compares no text and needs no fixture.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "number_text/number_text.h"
#include "space_picture/figure_numbers.h"
#include "support/core_test_support.h"

namespace vectors {
namespace {

using FigureNumbers = test::CommaSeparatorTest;

// A number in [0, n), drawn from the engine alone (the standard distributions differ between
// libraries).
std::uint64_t below(std::mt19937_64& engine, std::uint64_t n) {
    // n must not be 0. The remainder favours small values slightly, which does not matter for the
    // n used here, 640 at most.
    return engine() % n;
}

// Against formatReal over the doubles' normal range: the value the digits and the exponent
// name, read by glibc's correctly rounded strtod, written by formatReal, is the same text.
// (strtod reads the text «<digits>E<exponent>», which has no decimal mark for the C locale
// to mistake.)
TEST_F(FigureNumbers, DecimalTextWritesAsFormatRealDoes) {
    std::mt19937_64 engine(20240527);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        // Up to 15 digits, which formatReal shows all of.
        const int length = 1 + static_cast<int>(below(engine, 15));
        // The first digit is 1 to 9, so the number has exactly length digits, and 15 digits fit
        // easily in 64 bits.
        std::uint64_t digits = 1 + below(engine, 9);
        for (int d = 1; d < length; ++d) {
            digits = digits * 10 + below(engine, 10);
        }
        const int exponent = static_cast<int>(below(engine, 640)) - 320;
        const bool negative = below(engine, 2) == 1;
        const std::string spelled =
            (negative ? "-" : "") + std::to_string(digits) + "E" + std::to_string(exponent);
        const double value = std::strtod(spelled.c_str(), nullptr);
        // A large exponent can overflow strtod to infinity, and one near -320 can give a denormal,
        // which holds fewer than 15 digits; both are skipped.
        if (!(std::fabs(value) >= DBL_MIN && std::fabs(value) <= DBL_MAX)) {
            continue;
        }
        ++compared;
        ASSERT_EQ(decimalText(negative, digits, exponent), formatReal(value)) << spelled;
    }
    // About 96% of the draws fall in the normal range, so a much smaller count means that the loop
    // compared too little.
    EXPECT_GT(compared, 150000);
}

struct TextCase {
    const char* name;
    std::string actual;
    std::string expected;
};

// 1234567 keeps three significant digits and becomes 1230000, while 9.996E20 rounds to 10.0E20 and
// is written 1E21.
TEST_F(FigureNumbers, Texts) {
    const TextCase cases[] = {
        {"denormal 2E-323", decimalText(false, 2, -323), "2E-323"},
        {"beyond the doubles 3E308", decimalText(false, 30, 307), "3E308"},
        {"zero digits", decimalText(true, 0, 5), "0"},
        {"√69 rounded", roundedText(std::sqrt(69.0L)), "8,31"},
        {"two decimals below 10^6", roundedText(999999.994L), "999999,99"},
        {"three digits from 10^6", roundedText(1234567.0L), "1230000"},
        {"three digits below 0,01", roundedText(0.0012345L), "0,00123"},
        {"rounding up to the next decade", roundedText(9.996e20L), "1E21"},
        {"rounding up below 0,01", roundedText(0.0099996L), "0,01"},
        {"negative", roundedText(-117.8120702723L), "-117,81"},
        {"huge", roundedText(2.9e308L), "2,9E308"},
        {"the least denormal", roundedText(4.9406564584124654e-324L), "4,94E-324"},
        {"far beyond the doubles", roundedText(1.5e600L), "1,5E600"},
        {"zero", roundedText(0), "0"},
        {"a NaN", roundedText(NAN), "?"},
        {"an exact half", computedValueText(2.5L), "= 2,5"},
        {"not exact", computedValueText(std::sqrt(69.0L)), "≈ 8,31"},
        {"60° from acos", computedValueText(std::acos(0.5L) * 180 / 3.14159265358979323846264L),
         "= 60"},
        {"stored, short", storedValueText(-23), "= -23"},
        {"stored, long", storedValueText(1.0 / 3), "≈ 0,33"},
        {"stored, huge", storedValueText(-1.23456789012345e300), "≈ -1,23E300"},
        {"√69", rootValueText(69, 1), "= √69 ≈ 8,31"},
        {"√69/2", rootValueText(69, 2), "= √69/2 ≈ 4,15"},
        {"√14", rootValueText(14, 1), "= √14 ≈ 3,74"},
        {"a perfect square", rootValueText(25, 1), "= 5"},
        {"a perfect square halved", rootValueText(25, 2), "= 2,5"},
        {"zero root", rootValueText(0, 1), "= 0"},
        {"a radicand of seven digits", rootValueText(2000000, 1), "≈ 1414,21"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

TEST(FigureNumbersSquares, WholeSquaredLengthOnlyOfWholeCoordinates) {
    EXPECT_EQ(wholeSquaredLength(4, -2, -7), std::optional<std::uint64_t>(69));
    // 2^31 is still accepted in every coordinate: the sum is 3 · 2^62, which fits in 64 unsigned
    // bits.
    EXPECT_EQ(wholeSquaredLength(2147483648.0L, 2147483648.0L, -2147483648.0L),
              std::optional<std::uint64_t>(3ULL << 62));
    // One more is refused although its square alone would fit, so the limit is on the coordinate
    // and not on the sum.
    EXPECT_EQ(wholeSquaredLength(2147483649.0L, 0, 0), std::nullopt);
    EXPECT_EQ(wholeSquaredLength(0.5L, 0, 0), std::nullopt);
    EXPECT_EQ(wholeSquaredLength(NAN, 0, 0), std::nullopt);
    EXPECT_EQ(wholeSquaredLength(INFINITY, 0, 0), std::nullopt);
}

} // namespace
} // namespace vectors
