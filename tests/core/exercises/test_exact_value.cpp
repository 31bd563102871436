// The exercises' exact numbers against GMP: whole numbers of any size, fractions, the simplest
// form of roots and angles, and how the answer key writes them (the result field's form for
// exact decimals, hundredths rounded half away from zero).

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>

#include "exercises/big_integer.h"
#include "exercises/exact_value.h"
#include "exercises/value_check.h"
#include "number_text/number_text.h"

namespace vectors::exercises {
namespace {

// Runs the same operands through the project's exact types and GMP and compares the results, then
// checks roots, angles and answer texts against tables of worked values. The random operands come
// from engines with fixed seeds, so a failing pair comes up again on the next run. The digit
// strings built here may begin with zeros, which both sides have to read as plain decimals. The
// text tests depend on the shared decimal separator, so they set it themselves and their fixture
// puts the point back.
std::string randomDigits(std::mt19937_64& engine, std::size_t length) {
    std::string digits;
    for (std::size_t i = 0; i < length; ++i) {
        digits += static_cast<char>('0' + engine() % 10);
    }
    return digits;
}

TEST(BigInteger, ArithmeticAgreesWithGmp) {
    std::mt19937_64 engine(17);
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 1 to 60 digits, so operands go far past 64 bits and products reach 120
        // digits.
        const std::string x = randomDigits(engine, 1 + engine() % 60);
        const std::string y = randomDigits(engine, 1 + engine() % 60);
        // The digit strings carry no sign, so it is drawn apart. A drawn "0" can be negated too,
        // and must still equal GMP's zero.
        const bool xNegative = engine() % 2 == 0;
        const bool yNegative = engine() % 2 == 0;
        const BigInteger bx = xNegative ? -BigInteger::fromDigits(x) : BigInteger::fromDigits(x);
        const BigInteger by = yNegative ? -BigInteger::fromDigits(y) : BigInteger::fromDigits(y);
        // Base 10 is spelled out because GMP's default base takes a leading zero for octal. The
        // outer mpz_class turns the negation, an expression template, into a value, so both
        // branches have one type.
        const mpz_class gx = xNegative ? mpz_class(-mpz_class(x, 10)) : mpz_class(x, 10);
        const mpz_class gy = yNegative ? mpz_class(-mpz_class(y, 10)) : mpz_class(y, 10);
        ASSERT_EQ((bx + by).text(), mpz_class(gx + gy).get_str()) << x << " " << y;
        ASSERT_EQ((bx - by).text(), mpz_class(gx - gy).get_str()) << x << " " << y;
        ASSERT_EQ((bx * by).text(), mpz_class(gx * gy).get_str()) << x << " " << y;
        ASSERT_EQ((bx <=> by) < 0, gx < gy) << x << " " << y;
        ASSERT_EQ(bx == by, gx == gy) << x << " " << y;
        // sgn gives -1, 0 or 1, so sign() must return exactly these, not just a number of the
        // right sign.
        ASSERT_EQ(bx.sign(), sgn(gx)) << x;
    }
}

TEST(BigInteger, EdgesOfItsConstruction) {
    // -2^63 has no positive counterpart in int64, so negating it in that type would overflow.
    EXPECT_EQ(BigInteger(INT64_MIN).text(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(0).text(), "0");
    EXPECT_EQ(BigInteger::fromDigits("").text(), "0");
    EXPECT_EQ(BigInteger::fromDigits("000000000000000000000123").text(), "123");
    EXPECT_EQ((-BigInteger(0)).sign(), 0);
    EXPECT_EQ(BigInteger(5) - BigInteger(5), BigInteger(0));
    mpz_class power;
    // 10^18 still fits in int64 and 10^19 does not; 10^1001 has 1002 digits.
    for (unsigned exponent : {0u, 1u, 8u, 9u, 10u, 18u, 19u, 100u, 1001u}) {
        mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
        EXPECT_EQ(BigInteger::powerOfTen(exponent).text(), power.get_str()) << exponent;
    }
}

// The fraction is deliberately left as Rational stores it: GMP compares numerators and
// denominators separately, so an unreduced 2/4 would differ from 1/2 and fail the test.
mpq_class gmp(const Rational& value) {
    return mpq_class(mpz_class(std::to_string(value.numerator())),
                     mpz_class(std::to_string(value.denominator())));
}

TEST(Rational, ArithmeticAgreesWithGmp) {
    std::mt19937_64 engine(5);
    // The cast comes before the subtraction because engine() is unsigned and would wrap below
    // zero. The range is -10000 to 10000.
    const auto draw = [&engine] { return static_cast<std::int64_t>(engine() % 20001) - 10000; };
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t p = draw();
        std::int64_t q = draw();
        const std::int64_t r = draw();
        std::int64_t s = draw();
        // A zero denominator is replaced; the negative substitute, like negative draws, makes
        // Rational move the minus to the numerator.
        q = q == 0 ? 7 : q;
        s = s == 0 ? -3 : s;
        const Rational x(p, q);
        const Rational y(r, s);
        mpq_class gx(p, q);
        mpq_class gy(r, s);
        // GMP needs canonical fractions for its arithmetic and comparisons: 3/-6 becomes -1/2
        // here.
        gx.canonicalize();
        gy.canonicalize();
        ASSERT_EQ(gmp(x), gx);
        ASSERT_GT(x.denominator(), 0);
        ASSERT_EQ(gmp(x + y), mpq_class(gx + gy));
        ASSERT_EQ(gmp(x - y), mpq_class(gx - gy));
        ASSERT_EQ(gmp(x * y), mpq_class(gx * gy));
        if (r != 0) {
            ASSERT_EQ(gmp(x / y), mpq_class(gx / gy));
        }
        ASSERT_EQ(x < y, gx < gy);
        ASSERT_EQ(x == y, gx == gy);
    }
    EXPECT_THROW(Rational(1, 0), std::domain_error);
    EXPECT_THROW(Rational(1) / Rational(0), std::domain_error);
    // The product does not fit in int64 even after reduction, so it must throw and not wrap.
    EXPECT_THROW(Rational(INT64_MAX) * Rational(2), std::overflow_error);
}

TEST(Rational, FiniteDecimals) {
    EXPECT_TRUE(Rational(6).hasAtMostDecimals(0));
    // 25/10 reduces to 5/2 = 2.5, so one decimal is enough and none is too few.
    EXPECT_TRUE(Rational(25, 10).hasAtMostDecimals(1));
    EXPECT_FALSE(Rational(25, 10).hasAtMostDecimals(0));
    EXPECT_TRUE(Rational(12345, 1000).hasAtMostDecimals(3));
    EXPECT_FALSE(Rational(12345, 1000).hasAtMostDecimals(2));
    EXPECT_TRUE(Rational(1, 8).hasAtMostDecimals(3));
    // The 3 in the denominator of 7/6 makes the decimal endless, so no limit is high enough.
    EXPECT_FALSE(Rational(7, 6).hasAtMostDecimals(18));
}

TEST(ExactValue, RootsOfSquaresAreFractions) {
    EXPECT_EQ(rootValue(1, Rational(25)), ExactValue(Rational(5)));
    EXPECT_EQ(rootValue(-1, Rational(9, 4)), ExactValue(Rational(-3, 2)));
    // A negative root of zero is plain zero, with no sign left over.
    EXPECT_EQ(rootValue(-1, Rational(0)), ExactValue(Rational(0)));
    EXPECT_EQ(rootValue(1, Rational(69)), ExactValue(SignedRoot{1, Rational(69)}));
    EXPECT_EQ(rootValue(-1, Rational(1, 2)), ExactValue(SignedRoot{-1, Rational(1, 2)}));
    EXPECT_THROW(rootValue(1, Rational(-1)), std::domain_error);
}

// The angles of whole degrees are told from their cos² (Niven: the only rational cos² of a
// rational number of degrees are 0, 1/4, 1/2, 3/4, 1).
TEST(ExactValue, AnglesOfWholeDegrees) {
    // cos² = dot² / (dot² + crossSquared), and the sign of dot tells acute from obtuse. For (3, 3)
    // that is 9/12 = 3/4, so 30°; for (-3, 3) it is 150°. A cos² outside the listed five keeps the
    // pair as a VectorAngle.
    struct Row {
        std::int64_t dot, crossSquared;
        ExactValue angle;
    } rows[] = {
        {5, 0, Rational(0)},
        {-5, 0, Rational(180)},
        {0, 7, Rational(90)},
        {1, 1, Rational(45)},   // (1;0;0), (1;1;0)
        {-1, 1, Rational(135)}, // (1;0;0), (-1;1;0)
        {1, 3, Rational(60)},   // (1;1;0), (0;1;1)
        {-1, 3, Rational(120)},
        {3, 3, Rational(30)},
        {-3, 3, Rational(150)},
        {3, 1, VectorAngle{3, 1}},       // cos² = 9/10
        {-8, 230, VectorAngle{-8, 230}}, // (2;-1;3), (1;4;-2): 117,81°
    };
    for (const Row& row : rows) {
        EXPECT_EQ(angleValue(row.dot, row.crossSquared), row.angle)
            << row.dot << " " << row.crossSquared;
    }
    // Both are zero only when one of the vectors is zero, and then there is no angle.
    EXPECT_THROW(angleValue(0, 0), std::invalid_argument);
}

// TearDown also runs after a failed assertion, so a comma never leaks into the next test.
class ExactTextTest : public ::testing::Test {
protected:
    void TearDown() override { setDecimalSeparator('.'); }
};

// Every number of tenths, hundredths and thousandths the tasks can have, under both separators,
// as formatReal writes the double nearest to it.
TEST_F(ExactTextTest, DecimalsAsTheResultFieldWritesThem) {
    for (char separator : {',', '.'}) {
        setDecimalSeparator(separator);
        for (std::int64_t scale : {1, 10, 100, 1000}) {
            // The walk takes steps of 7 up to -1097, then each number up to 1100, then steps of 7
            // again.
            for (std::int64_t n = -30000; n <= 30000; n += (n > -1100 && n < 1100) ? 1 : 7) {
                ASSERT_EQ(decimalText(Rational(n, scale)),
                          formatReal(static_cast<double>(n) / static_cast<double>(scale)))
                    << n << "/" << scale;
            }
        }
    }
    EXPECT_THROW(decimalText(Rational(1, 3)), std::invalid_argument);
}

TEST_F(ExactTextTest, HundredthsRoundHalvesAwayFromZero) {
    setDecimalSeparator(',');
    // Halves go away from zero on both sides: 112.5 hundredths become 113 and -112.5 become -113.
    // Angles are given in degrees.
    struct Row {
        ExactValue value;
        const char* text;
    } rows[] = {
        {Rational(9, 8), "1,13"},   // 1,125
        {Rational(-9, 8), "-1,13"}, // -1,125
        {Rational(7, 6), "1,17"},   // 1,1666…
        {Rational(1, 3), "0,33"},
        {Rational(-1, 300), "0,00"}, // no minus before a rounded zero
        {Rational(4), "4,00"},
        {SignedRoot{1, Rational(69)}, "8,31"},
        {SignedRoot{-1, Rational(2)}, "-1,41"},
        {SignedRoot{1, Rational(1, 2)}, "0,71"},
        {SignedRoot{1, Rational(99999999)}, "10000,00"}, // 9999,99995 carries
        {VectorAngle{-8, 230}, "117,81"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(hundredthsText(row.value), row.text);
    }
}

TEST_F(ExactTextTest, AnswerKeyTexts) {
    setDecimalSeparator(',');
    EXPECT_EQ(valueText(Rational(-5, 2), AnswerPrecision::Exact), "-2,5");
    EXPECT_EQ(valueText(Rational(12345, 1000), AnswerPrecision::Exact), "12,345");
    EXPECT_EQ(valueText(SignedRoot{1, Rational(69)}, AnswerPrecision::Hundredths), "√69 ≈ 8,31");
    // The radicand 69/4 is not whole, so only the rounded value is written, without a root sign.
    EXPECT_EQ(valueText(SignedRoot{1, Rational(69, 4)}, AnswerPrecision::Hundredths), "≈ 4,15");
    EXPECT_EQ(valueText(Rational(7, 6), AnswerPrecision::Hundredths), "7/6 ≈ 1,17");
    EXPECT_EQ(valueText(Rational(-7, 6), AnswerPrecision::Hundredths), "-7/6 ≈ -1,17");
    // 1/8 has a finite decimal, 0.125, but it needs three places, so the fraction is shown before
    // the rounded value.
    EXPECT_EQ(valueText(Rational(1, 8), AnswerPrecision::Hundredths), "1/8 ≈ 0,13");
    EXPECT_EQ(valueText(VectorAngle{-8, 230}, AnswerPrecision::Hundredths), "≈ 117,81");
    setDecimalSeparator('.');
    EXPECT_EQ(valueText(SignedRoot{1, Rational(69)}, AnswerPrecision::Hundredths), "√69 ≈ 8.31");
}

} // namespace
} // namespace vectors::exercises
