/*
 * Decides the geometric facts about two or three vectors. Coordinates are gathered in
 * SumOfProducts, whose decide() gives a Decision carrying both an exact value and a verdict;
 * verdicts answer whether something is zero, and exact values feed the lengths and angles. pairOf
 * collects what two nonzero vectors make together, and angleBetween and orientedAngle work from
 * that Pair alone.
 */
#include "conclusions/vector_geometry.h"

#include <cmath>

namespace vectors::conclusions {

namespace {

// Subtraction is done by negating the coordinates of b, which loses no digits, so both operations
// share one path.
Combination combination(const Vector3& a, const Vector3& b, bool subtract) {
    const std::array<Decision, 3> coordinates = {
        SumOfProducts().plus({a.x}).plus({subtract ? -b.x : b.x}).decide(),
        SumOfProducts().plus({a.y}).plus({subtract ? -b.y : b.y}).decide(),
        SumOfProducts().plus({a.z}).plus({subtract ? -b.z : b.z}).decide(),
    };
    Combination result;
    result.isZero = true;
    for (const Decision& coordinate : coordinates) {
        result.squaredLength = result.squaredLength + coordinate.exact * coordinate.exact;
        result.isZero = result.isZero && coordinate.isZero();
        result.withinRounding = result.withinRounding || coordinate.withinRounding();
    }
    // Rounding matters here only when the whole result is zero. A combination with one coordinate
    // zero within rounding and another clearly nonzero is not marked.
    result.withinRounding = result.isZero && result.withinRounding;
    return result;
}

Extended degreesOf(Extended radians) {
    return radians * 180 / pi;
}

// cos²φ = numerator/denominator at the angles whose cosine squared is rational.
struct CosineSquared {
    int degrees;
    int numerator;
    int denominator;
};
// 0°, 90° and 180° are left out because angleBetween settles them before it reads the table.
// Supplementary angles have the same fraction, so the degrees must tell them apart.
constexpr std::array<CosineSquared, 6> rationalCosines = {{
    {30, 3, 4},
    {45, 1, 2},
    {60, 1, 4},
    {120, 1, 4},
    {135, 1, 2},
    {150, 3, 4},
}};

} // namespace

Vector3 inPlane(const Vector3& v) {
    return {v.x, v.y, 0};
}

bool isZeroVector(const Vector3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

ExactNumber squaredLength(const Vector3& v) {
    const ExactNumber x(v.x);
    const ExactNumber y(v.y);
    const ExactNumber z(v.z);
    return x * x + y * y + z * z;
}

Combination sumOf(const Vector3& a, const Vector3& b) {
    return combination(a, b, false);
}

Combination differenceOf(const Vector3& a, const Vector3& b) {
    return combination(a, b, true);
}

bool Pair::collinear() const {
    return cross[0].isZero() && cross[1].isZero() && cross[2].isZero();
}

bool Pair::collinearWithinRounding() const {
    return collinear() &&
           (cross[0].withinRounding() || cross[1].withinRounding() || cross[2].withinRounding());
}

Extended Pair::crossLength() const {
    ExactNumber square;
    for (const Decision& coordinate : cross) {
        square = square + coordinate.exact * coordinate.exact;
    }
    return std::sqrt(square.toExtended());
}

Pair pairOf(const Vector3& a, const Vector3& b) {
    Pair pair{
        SumOfProducts().plus({a.x, b.x}).plus({a.y, b.y}).plus({a.z, b.z}).decide(),
        {
            SumOfProducts().plus({a.y, b.z}).minus({a.z, b.y}).decide(),
            SumOfProducts().plus({a.z, b.x}).minus({a.x, b.z}).decide(),
            SumOfProducts().plus({a.x, b.y}).minus({a.y, b.x}).decide(),
        },
        squaredLength(a),
        squaredLength(b),
    };
    // |a|²|b|² = (a·b)² + |a×b|² > 0: not everything of it is zero.
    if (pair.dot.isZero() && pair.collinear()) {
        // Decisions that were zero without rounding keep their verdict; the others take the sign
        // of their stored value. Two equal denormal vectors along x thus get a·b > 0 with a×b
        // still zero, and count as codirectional.
        for (Decision* decision : {&pair.dot, &pair.cross[0], &pair.cross[1], &pair.cross[2]}) {
            if (decision->withinRounding()) {
                decision->verdict =
                    decision->exact.sign() > 0 ? Verdict::Positive : Verdict::Negative;
            }
        }
    }
    return pair;
}

Angle angleBetween(const Pair& pair) {
    if (pair.dot.isZero()) {
        return {90, !pair.dot.withinRounding(), pair.dot.withinRounding()};
    }
    if (pair.collinear()) {
        const bool withinRounding = pair.collinearWithinRounding();
        return {pair.dot.sign() > 0 ? Extended{0} : Extended{180}, !withinRounding, withinRounding};
    }
    // The arctangent of |a×b| and a·b needs no division by the lengths and stays accurate near 0°
    // and 180°, where an arccosine loses digits. A negative a·b leads to an angle above 90°.
    const Extended degrees = degreesOf(std::atan2(pair.crossLength(), pair.dot.exact.toExtended()));
    const Extended hundredths = std::round(degrees * 100);
    for (const CosineSquared& cosine : rationalCosines) {
        // Rounding only nominates a table entry; the exact comparison below has to confirm it. For
        // a = (1, 0, 0) and b = (1, 1, 0), a·b = 1 and |a|²|b|² = 2, so 1·2 = 2·1 confirms 45°. An
        // angle of 45.001° is nominated too but fails the equation and stays approximate.
        if (hundredths != cosine.degrees * 100) {
            continue;
        }
        // (a·b)²·denominator = |a|²|b|²·numerator exactly; the sign of a·b agrees, as the
        // angle is not near 90°.
        const ExactNumber dotSquared = pair.dot.exact * pair.dot.exact;
        const ExactNumber lengths = pair.squaredLengthA * pair.squaredLengthB;
        if (dotSquared * ExactNumber::whole(cosine.denominator) ==
            lengths * ExactNumber::whole(cosine.numerator)) {
            return {static_cast<Extended>(cosine.degrees), true, false};
        }
    }
    return {degrees, false, false};
}

Angle orientedAngle(const Pair& pair) {
    Angle angle = angleBetween(pair);
    // For opposite vectors this coordinate is decided zero, so 180° keeps its plus sign and −180°
    // does not arise. From a = (0, 1) to b = (1, 0) it is −1, which turns 90° into −90°.
    if (pair.cross[2].sign() < 0) {
        angle.degrees = -angle.degrees;
    }
    return angle;
}

Decision mixedProduct(const Vector3& a, const Vector3& b, const Vector3& c) {
    // All six products go into one sum, so zero is decided once for the whole determinant and not
    // for rounded partial results.
    return SumOfProducts()
        .plus({a.x, b.y, c.z})
        .minus({a.x, b.z, c.y})
        .minus({a.y, b.x, c.z})
        .plus({a.y, b.z, c.x})
        .plus({a.z, b.x, c.y})
        .minus({a.z, b.y, c.x})
        .decide();
}

} // namespace vectors::conclusions
