// The conclusions' exact arithmetic against GMP's rationals: sums of products of stored doubles
// over the whole double range (denormals and the largest values included), their signs,
// equality, rounding to extended and whole values; which stored doubles are exact decimals;
// and the decisions with the typed numbers' rounding.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "conclusions/decisions.h"
#include "conclusions/exact_number.h"

namespace vectors::conclusions {
namespace {

mpq_class rational(double value) {
    return mpq_class(value); // GMP takes a double exactly
}

mpq_class rational(Extended value) {
    if (value == 0) {
        return 0;
    }
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<unsigned long>(std::ldexp(fraction, 64));
    mpq_class result{mpz_class(significand)};
    if (exponent >= 64) {
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned>(exponent - 64));
    } else {
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned>(64 - exponent));
    }
    return value < 0 ? mpq_class(-result) : result;
}

mpq_class powerOfTwo(long exponent) {
    mpq_class result = 1;
    if (exponent >= 0) {
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(exponent));
    } else {
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(-exponent));
    }
    return result;
}

// Doubles of every kind: whole numbers, short binary fractions, decimals as parsed, any bit
// pattern (denormals and values near the largest double included).
class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : engine_(seed) {}

    double next() {
        switch (engine_() % 6) {
        case 0:
            return static_cast<double>(static_cast<std::int64_t>(engine_() % 2001) - 1000);
        case 1:
            return std::ldexp(static_cast<double>(static_cast<std::int64_t>(engine_() % 201) - 100),
                              -static_cast<int>(engine_() % 5));
        case 2:
            return static_cast<double>(static_cast<std::int64_t>(engine_() % 20001) - 10000) / 100;
        case 3: {
            const double limit = std::numeric_limits<double>::max();
            return (engine_() % 2 == 0 ? 1 : -1) * limit / static_cast<double>(1 + engine_() % 8);
        }
        case 4:
            return (engine_() % 2 == 0 ? 1 : -1) *
                   std::ldexp(static_cast<double>(engine_() % 4096), -1074);
        default: {
            std::uint64_t bits = engine_();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return std::isfinite(value) ? value : 0.0;
        }
        }
    }
    std::uint64_t below(std::uint64_t n) { return engine_() % n; }

private:
    std::mt19937_64 engine_;
};

TEST(ExactArithmetic, SumsOfProductsAgreeWithRationals) {
    Doubles doubles(20240611);
    for (int round = 0; round < 20000; ++round) {
        ExactNumber exact;
        mpq_class expected = 0;
        const auto terms = 1 + doubles.below(6);
        for (std::uint64_t t = 0; t < terms; ++t) {
            ExactNumber product = ExactNumber::whole(1);
            mpq_class rationalProduct = 1;
            const auto factors = 1 + doubles.below(4);
            for (std::uint64_t f = 0; f < factors; ++f) {
                const double factor = doubles.next();
                product = product * ExactNumber(factor);
                rationalProduct *= rational(factor);
            }
            if (doubles.below(2) == 0) {
                exact = exact + product;
                expected += rationalProduct;
            } else {
                exact = exact - product;
                expected -= rationalProduct;
            }
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", expected " + expected.get_str());
        ASSERT_EQ(exact.sign(), sgn(expected));
        ASSERT_EQ(exact.isZero(), expected == 0);
        // The nearest extended value: within half a unit of its last place.
        const Extended rounded = exact.toExtended();
        ASSERT_TRUE(std::isfinite(rounded));
        if (expected == 0) {
            ASSERT_EQ(rounded, 0);
            continue;
        }
        int exponent = 0;
        std::frexp(rounded, &exponent);
        const mpq_class error = abs(rational(rounded) - expected);
        ASSERT_LE(error, powerOfTwo(exponent - 65)) << "rounded " << static_cast<double>(rounded);
    }
}

TEST(ExactArithmetic, EqualityIsOfTheValues) {
    // Few distinct doubles, so that equal values arise from different expressions.
    const std::vector<double> pool = {0, 1, -1, 0.5, 3, -0.75, 1e300, -1e-300, 4.9e-324, 0.1};
    std::mt19937_64 engine(7);
    const auto pick = [&] { return pool[engine() % pool.size()]; };
    for (int round = 0; round < 5000; ++round) {
        const double w = pick();
        const double x = pick();
        const double y = pick();
        const double z = pick();
        const ExactNumber left = ExactNumber(w) * ExactNumber(x) + ExactNumber(y);
        const ExactNumber right = ExactNumber(z) * ExactNumber(y) - ExactNumber(x) + ExactNumber(x);
        const bool expected = rational(w) * rational(x) + rational(y) == rational(z) * rational(y);
        ASSERT_EQ(left == right, expected) << w << " " << x << " " << y << " " << z;
    }
}

TEST(ExactArithmetic, WholeValuesUpToALimit) {
    struct Case {
        const char* name;
        ExactNumber value;
        std::uint64_t limit;
        std::optional<std::uint64_t> whole;
    };
    const std::vector<Case> cases = {
        {"69 = 2·2·2·2·2·2 + 5", ExactNumber::whole(64) + ExactNumber::whole(5), 100, 69},
        {"0", ExactNumber(), 0, 0},
        {"1,5 is not whole", ExactNumber(1.5), 100, std::nullopt},
        {"-4 is below zero", ExactNumber::whole(-4), 100, std::nullopt},
        {"10^15 above the limit", ExactNumber(1e15), 999999999999999, std::nullopt},
        {"10^15 − 1 at the limit", ExactNumber(999999999999999.0), 999999999999999,
         999999999999999},
        {"2^64 is too wide", ExactNumber(18446744073709551616.0), UINT64_MAX, std::nullopt},
        {"0,75 · 4", ExactNumber(0.75) * ExactNumber::whole(4), 10, 3},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(row.value.wholeUpTo(row.limit), row.whole) << row.name;
    }
    EXPECT_EQ(ExactNumber::whole(INT64_MIN).toExtended(), -std::ldexp(Extended{1}, 63));
}

// Whether the exact decimal expansion of a double has at most 17 significant digits, read from
// GMP's integer digits.
bool hasShortDecimalExpansion(double value) {
    if (value == 0) {
        return true;
    }
    const mpq_class q = abs(rational(value));
    // q = numerator / 2^k, so q·10^k = numerator·5^k is whole.
    const auto k = mpz_sizeinbase(q.get_den_mpz_t(), 2) - 1;
    mpz_class scaled = q.get_num() * [&] {
        mpz_class five;
        mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
        return five;
    }();
    std::string digits = scaled.get_str();
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return digits.size() <= 17;
}

TEST(ExactArithmetic, ExactDecimalsAreTheDoublesOfShortDecimalExpansions) {
    struct Case {
        const char* name;
        double value;
        bool exact;
    };
    const std::vector<Case> cases = {
        {"0", 0.0, true},
        {"12", 12.0, true},
        {"-0,5", -0.5, true},
        {"1,25", 1.25, true},
        {"0,1 is stored rounded", 0.1, false},
        {"0,3 is stored rounded", 0.3, false},
        {"10^22 is a double exactly", 1e22, true},
        {"10^23 is not", 1e23, false},
        {"2^-20 has 14 digits", std::ldexp(1.0, -20), true},
        {"2^-30 has 21", std::ldexp(1.0, -30), false},
        {"the least denormal", 4.9e-324, false},
        {"the largest double", std::numeric_limits<double>::max(), false},
        {"17 digits: 2^56 + 16", 72057594037927952.0, true},
        {"99999999999999984 has 17", 99999999999999984.0, true},
        {"2^57 has 18", 144115188075855872.0, false},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(isExactDecimal(row.value), row.exact) << row.name;
        EXPECT_EQ(hasShortDecimalExpansion(row.value), row.exact) << row.name << " (oracle)";
    }
    Doubles doubles(99);
    for (int round = 0; round < 50000; ++round) {
        const double value = doubles.next();
        ASSERT_EQ(isExactDecimal(value), hasShortDecimalExpansion(value)) << value;
    }
}

// A typed decimal text such as "-12,25" as the program stores it and as the rational it is.
struct Typed {
    double stored;
    mpq_class value;
};

// Decimals with up to three decimals, made from whole thousandths, so that their sums and
// products are known exactly here.
Typed typed(std::int64_t thousandths) {
    mpq_class value(mpz_class(static_cast<long>(thousandths)), 1000);
    value
        .canonicalize(); // GMP's arithmetic wants numerator and denominator without a common factor
    return {static_cast<double>(thousandths) / 1000, value};
}

struct Sum {
    SumOfProducts sum;
    mpq_class value = 0;
    bool everyFactorDyadic = true; // every typed number stored exactly

    void plus(const Typed& x, const Typed& y, int sign = 1) {
        if (sign > 0) {
            sum.plus({x.stored, y.stored});
        } else {
            sum.minus({x.stored, y.stored});
        }
        value += sign * x.value * y.value;
        everyFactorDyadic =
            everyFactorDyadic && rational(x.stored) == x.value && rational(y.stored) == y.value;
    }
};

// The decision on typed decimals is the decision on their exact values: zero, perhaps «≈», when
// the typed numbers give zero, the sign otherwise; and nothing within the rounding when every
// typed number is stored exactly.
TEST(ExactArithmetic, DecisionsOnTypedDecimalsAreThoseOfTheDecimals) {
    std::mt19937_64 engine(31);
    const auto decimal = [&](std::int64_t range) {
        return static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(2 * range + 1)) -
               range;
    };
    int zeros = 0;
    int withinRounding = 0;
    for (int round = 0; round < 20000; ++round) {
        // p·q' − q·p' for (p; q) and a multiple of (p; q) turned by a right angle, or any.
        const std::int64_t p = decimal(2000);
        const std::int64_t q = decimal(2000);
        const std::int64_t k = decimal(20);
        const bool perpendicular = engine() % 2 == 0;
        const Typed px = typed(p), py = typed(q);
        const Typed qx = perpendicular ? typed(-q * k) : typed(decimal(200000));
        const Typed qy = perpendicular ? typed(p * k) : typed(decimal(200000));
        Sum dot;
        dot.plus(px, qx);
        dot.plus(py, qy);
        const Decision decision = dot.sum.decide();
        SCOPED_TRACE(std::to_string(px.stored) + " " + std::to_string(py.stored) + " · " +
                     std::to_string(qx.stored) + " " + std::to_string(qy.stored));
        ASSERT_EQ(decision.isZero(), dot.value == 0);
        ASSERT_EQ(decision.sign(), sgn(dot.value));
        if (dot.everyFactorDyadic) {
            ASSERT_FALSE(decision.withinRounding());
            ASSERT_EQ(decision.exact == ExactNumber(), dot.value == 0);
        }
        zeros += decision.isZero() ? 1 : 0;
        withinRounding += decision.withinRounding() ? 1 : 0;
    }
    // Both roads were taken often.
    EXPECT_GT(zeros, 5000);
    EXPECT_GT(withinRounding, 1000);
}

TEST(ExactArithmetic, ExactFactorsAreNeverRoundedAway) {
    // (1000000; 1)·(−1; 1000001) = 1 and 2^53·1 + 1·(1 − 2^53) = 1, however small beside the
    // products.
    const Decision near = SumOfProducts().plus({1e6, -1.0}).plus({1.0, 1000001.0}).decide();
    EXPECT_EQ(near.verdict, Verdict::Positive);
    const double big = 9007199254740992.0;
    const Decision tiny = SumOfProducts().plus({big, 1.0}).plus({1.0, 1 - big}).decide();
    EXPECT_EQ(tiny.verdict, Verdict::Positive);
    EXPECT_EQ(tiny.value(), 1);
    // 0,1·3 − 0,3 of the stored doubles is 2^-55, the trace of the rounding of 0,1 and 0,3.
    const Decision rounded = SumOfProducts().plus({0.1, 3.0}).minus({0.3, 1.0}).decide();
    EXPECT_EQ(rounded.verdict, Verdict::ZeroWithinRounding);
    EXPECT_EQ(rounded.exact.toExtended(), std::ldexp(Extended{1}, -55));
    EXPECT_EQ(rounded.value(), 0);
    // Equal products of rounded numbers cancel exactly: zero, not «≈ 0».
    EXPECT_EQ(SumOfProducts().plus({0.1, 0.2}).minus({0.2, 0.1}).decide().verdict, Verdict::Zero);
}

TEST(ExactArithmetic, RoundingOfTheStoredDoubles) {
    EXPECT_EQ(roundingOf(3), 0);
    EXPECT_EQ(roundingOf(0.1), std::ldexp(static_cast<Extended>(0.1), -53));
    EXPECT_EQ(roundingOf(-0.1), std::ldexp(static_cast<Extended>(0.1), -53));
    EXPECT_EQ(roundingOf(4.9e-324), std::ldexp(Extended{1}, -1075));
}

} // namespace
} // namespace vectors::conclusions
