// The measures page against an independent computation: many generated inputs, typed as
// texts, calculated by the page and recomputed from the stored inputs in the 113-bit quadruple
// format of libquadmath (its own fma, square root and arctangent, not the C library's x87
// ones). The sums of products are exact there: a product of doubles is exact in quadruple, a
// product of quadruples is split by fmaq, and the parts are added as an expansion; the area
// is formed another way than the page forms it, from AB and AC. Every stored result must be
// the reference rounded to a double, to within 1/64 of a unit in the last place (the page
// rounds once from extended, which may land a hair past the half); a reference beyond the
// largest double must be an overflow that names that result.

#include <gtest/gtest.h>
#include <quadmath.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "pages/calculation_failure.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"

namespace vectors {
namespace {

using enum Operation;
using Quad = __float128;
using Quad3 = std::array<Quad, 3>;

constexpr Page measures = Page::Measures;

// M_PIq is written with a suffix standard C++ does not take.
Quad pi() {
    static const Quad value = acosq(static_cast<Quad>(-1));
    return value;
}

Quad3 quad3(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// An exact sum: parts that do not overlap, in increasing magnitude, each addition exact.
class ExactSum {
public:
    void add(Quad value) {
        std::vector<Quad> kept;
        for (Quad part : parts_) {
            const Quad sum = value + part;
            const Quad partOfSum = sum - value;
            const Quad error = (value - (sum - partOfSum)) + (part - partOfSum);
            value = sum;
            if (error != 0) {
                kept.push_back(error);
            }
        }
        if (value != 0) {
            kept.push_back(value);
        }
        parts_ = std::move(kept);
    }
    // x·y exactly: its quadruple rounding and the remainder.
    void addProduct(Quad x, Quad y) {
        const Quad product = x * y;
        add(product);
        add(fmaq(x, y, -product));
    }
    Quad value() const {
        Quad sum = 0;
        for (Quad part : parts_) {
            sum += part;
        }
        return sum;
    }

private:
    std::vector<Quad> parts_;
};

Quad dot(const Quad3& a, const Quad3& b) {
    ExactSum sum;
    for (std::size_t i = 0; i < 3; ++i) {
        sum.addProduct(a[i], b[i]);
    }
    return sum.value();
}

Quad determinant(Quad x, Quad y, Quad u, Quad v) {
    ExactSum sum;
    sum.addProduct(x, y);
    sum.addProduct(-u, v);
    return sum.value();
}

Quad3 cross(const Quad3& a, const Quad3& b) {
    return {determinant(a[1], b[2], a[2], b[1]), determinant(a[2], b[0], a[0], b[2]),
            determinant(a[0], b[1], a[1], b[0])};
}

Quad length(const Quad3& v) {
    return sqrtq(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// q − p of doubles, exactly: the rounded difference and its error.
struct Pair {
    Quad high;
    Quad low;
};

Pair minus(double q, double p) {
    const Quad x = q;
    const Quad y = -static_cast<Quad>(p);
    const Quad high = x + y;
    const Quad partOfHigh = high - x;
    return {high, (x - (high - partOfHigh)) + (y - partOfHigh)};
}

// (B − A) × (C − A), each coordinate a sum of the products of the pairs' parts.
Quad3 crossOfDifferences(const Vector3& a, const Vector3& b, const Vector3& c) {
    const std::array<Pair, 3> ab = {minus(b.x, a.x), minus(b.y, a.y), minus(b.z, a.z)};
    const std::array<Pair, 3> ac = {minus(c.x, a.x), minus(c.y, a.y), minus(c.z, a.z)};
    const auto component = [&](std::size_t i, std::size_t j) {
        ExactSum sum;
        for (const Quad x : {ab[i].high, ab[i].low}) {
            for (const Quad y : {ac[j].high, ac[j].low}) {
                sum.addProduct(x, y);
            }
        }
        for (const Quad x : {ab[j].high, ab[j].low}) {
            for (const Quad y : {ac[i].high, ac[i].low}) {
                sum.addProduct(-x, y);
            }
        }
        return sum.value();
    };
    return {component(1, 2), component(2, 0), component(0, 1)};
}

// The results an operation stores, in their order, as the reference computes them.
struct Expected {
    std::vector<StoredResult> results;
    std::vector<Quad> values;
};

Expected reference(Operation operation, const SharedValues& v) {
    const Quad3 a = quad3(v.a);
    const Quad3 b = quad3(v.b);
    const std::vector<StoredResult> r = {StoredResult::Rx, StoredResult::Ry, StoredResult::Rz};
    const std::vector<StoredResult> scalar = {StoredResult::Scalar};
    switch (operation) {
    case Length:
        return {scalar, {length(a)}};
    case AngleBetween:
        return {scalar, {atan2q(length(cross(a, b)), dot(a, b)) * 180 / pi()}};
    case UnitVector:
        return {r, {a[0] / length(a), a[1] / length(a), a[2] / length(a)}};
    case Projection:
        return {scalar, {dot(a, b) / length(b)}};
    case VectorByPoints: {
        const Pair x = minus(v.pointB.x, v.pointA.x);
        const Pair y = minus(v.pointB.y, v.pointA.y);
        const Pair z = minus(v.pointB.z, v.pointA.z);
        return {r, {x.high + x.low, y.high + y.low, z.high + z.low}};
    }
    case LinearCombination: {
        const Quad3 coefficients = {v.alpha, v.beta, 0};
        return {r,
                {dot(coefficients, {a[0], b[0], 0}), dot(coefficients, {a[1], b[1], 0}),
                 dot(coefficients, {a[2], b[2], 0})}};
    }
    case TriangleArea:
        return {scalar, {length(crossOfDifferences(v.pointA, v.pointB, v.pointC)) / 2}};
    default:
        break;
    }
    ADD_FAILURE() << "not a measures operation";
    return {};
}

double stored(const SharedValues& v, StoredResult result) {
    switch (result) {
    case StoredResult::Rx:
        return v.r.x;
    case StoredResult::Ry:
        return v.r.y;
    case StoredResult::Rz:
        return v.r.z;
    case StoredResult::Scalar:
        break;
    }
    return v.scalar;
}

// Whether the reference rounds to a double beyond the largest one.
bool overflows(Quad value) {
    return std::isinf(static_cast<double>(value));
}

// The distance of a stored double from the reference, in units of the double's last place at
// the reference (the denormals' spacing below the normal range).
double ulpsFrom(double result, Quad expected) {
    const double nearest = static_cast<double>(expected);
    const double spacing = std::nextafter(std::fabs(nearest), DBL_MAX) - std::fabs(nearest);
    return static_cast<double>(fabsq(static_cast<Quad>(result) - expected) / spacing);
}

// Magnitudes 10^low … 10^high, or, with `nearlyDependent`, whole numbers just below 2^53,
// each vector or point a whole multiple ±1 of one vector w but for a few units: nearly
// collinear vectors, triangles nearly flat or tiny beside their distance from the origin.
// Their products need 106 bits and cancel to about 2^54, so only sums formed exactly keep
// their digits.
struct Range {
    const char* name;
    int low;
    int high;
    bool nearlyDependent = false;
};

constexpr Range ranges[] = {{"near one", -3, 3},
                            {"huge", 150, 308},
                            {"tiny", -320, -150},
                            {"any", -320, 308},
                            {"nearly dependent", 0, 0, true}};

// Random texts as a student types them: mostly a sign, a mantissa of 1 to 15 digits and an
// exponent; now and then 0, a short whole number or a decimal of two places.
class Typist {
public:
    explicit Typist(std::uint64_t seed) : engine_(seed) {}

    std::vector<std::string> texts(std::size_t count, const Range& range) {
        std::vector<std::string> texts;
        if (range.nearlyDependent) {
            std::array<std::uint64_t, 3> w{};
            for (std::uint64_t& coordinate : w) {
                coordinate = (std::uint64_t{1} << 52) + below(std::uint64_t{1} << 52) - 8;
            }
            bool negative = false;
            for (std::size_t k = 0; k < count; ++k) {
                if (k % 3 == 0) {
                    negative = below(2) == 1;
                }
                const std::string whole = std::to_string(w[k % 3] + below(7));
                texts.push_back(negative ? "-" + whole : whole);
            }
            return texts;
        }
        for (std::size_t k = 0; k < count; ++k) {
            texts.push_back(number(range.low, range.high));
        }
        return texts;
    }

private:
    std::string number(int low, int high) {
        switch (below(8)) {
        case 0:
            return "0";
        case 1:
            return signed_(std::to_string(below(100)));
        case 2:
            return signed_(std::to_string(below(1000)) + "," + std::to_string(below(100)));
        default:
            break;
        }
        std::string digits = std::to_string(1 + below(9));
        for (std::uint64_t more = below(15); more > 0; --more) {
            digits += static_cast<char>('0' + below(10));
        }
        const auto span = static_cast<std::uint64_t>(high - low + 1);
        const int exponent = low + static_cast<int>(below(span));
        return signed_(digits.substr(0, 1) + "," + digits.substr(1) + "E" +
                       std::to_string(exponent));
    }

    // 0 … n-1 by the remainder, with the few high values that make it uneven discarded.
    std::uint64_t below(std::uint64_t n) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t x = engine_();
        while (x >= limit) {
            x = engine_();
        }
        return x % n;
    }
    std::string signed_(std::string text) { return below(2) == 0 ? text : "-" + text; }

    std::mt19937_64 engine_;
};

using MeasuresDifferential = test::CommaSeparatorTest;

TEST_F(MeasuresDifferential, EveryResultIsTheExactValueRoundedOnce) {
    constexpr int casesPerRange = 3000;
    int compared = 0;
    int overflowed = 0;
    int noDirection = 0;
    for (const OperationRow& row : pageDescription(measures).operations) {
        for (const Range& range : ranges) {
            Typist typist(0x5eed + static_cast<std::uint64_t>(row.operation) * 97 +
                          static_cast<std::uint64_t>(&range - ranges));
            for (int i = 0; i < casesPerRange; ++i) {
                const std::vector<std::string> texts = typist.texts(row.neededRoles.size(), range);
                SCOPED_TRACE(std::string(range.name) + " " + std::to_string(i));
                SharedValues values;
                try {
                    const CalculationOutcome outcome =
                        calculate(measures, row.operation,
                                  test::neededFilled(measures, row.operation, texts), values);
                    if (std::holds_alternative<NoDirection>(outcome)) {
                        ++noDirection;
                        continue;
                    }
                    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
                } catch (const FloatFault& fault) {
                    ASSERT_EQ(fault.kind(), FloatFaultKind::Overflow);
                    const auto& place = dynamic_cast<const CalculationFailure&>(fault);
                    if (place.role()) {
                        continue; // a typed number beyond a double, not a result
                    }
                    // The results before the failing one are stored and right; it overflows.
                    const Expected expected = reference(row.operation, values);
                    bool found = false;
                    for (std::size_t k = 0; k < expected.results.size() && !found; ++k) {
                        if (expected.results[k] == *place.result()) {
                            EXPECT_TRUE(overflows(expected.values[k]))
                                << storedResultName(expected.results[k]) << " of «"
                                << ::testing::PrintToString(texts) << "»";
                            found = true;
                        } else {
                            EXPECT_LE(
                                ulpsFrom(stored(values, expected.results[k]), expected.values[k]),
                                0.5 + 1.0 / 64);
                        }
                    }
                    EXPECT_TRUE(found);
                    ++overflowed;
                    continue;
                }
                const Expected expected = reference(row.operation, values);
                for (std::size_t k = 0; k < expected.results.size(); ++k) {
                    EXPECT_FALSE(overflows(expected.values[k]));
                    EXPECT_LE(ulpsFrom(stored(values, expected.results[k]), expected.values[k]),
                              0.5 + 1.0 / 64)
                        << storedResultName(expected.results[k]) << " of "
                        << ::testing::PrintToString(texts);
                }
                ++compared;
            }
        }
    }
    // The generator reaches every path.
    EXPECT_GT(compared, 50000);
    EXPECT_GT(overflowed, 500);
    EXPECT_GT(noDirection, 50);
}

} // namespace
} // namespace vectors
