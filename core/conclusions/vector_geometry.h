#pragma once
// The geometry the conclusions state, over the stored vectors: zero vectors, a·b, a×b, the
// mixed product, lengths and angles, each decided as decisions.h says. The plane page's
// vectors are the stored x and y with z = 0, whatever the space page left in z. Private to
// the core.

#include <array>

#include "arithmetic/extended.h"
#include "conclusions/decisions.h"
#include "conclusions/exact_number.h"
#include "pages/shared_values.h"

namespace vectors::conclusions {

Vector3 inPlane(const Vector3& v);
bool isZeroVector(const Vector3& v);

// |v|² of the stored coordinates, exactly.
ExactNumber squaredLength(const Vector3& v);
// |a + b|² or |a − b|², exactly, with the decision whether a ± b is the zero vector.
struct Combination {
    ExactNumber squaredLength;
    bool isZero = false;
    bool withinRounding = false; // zero only within the typed numbers' rounding
};
Combination sumOf(const Vector3& a, const Vector3& b);
Combination differenceOf(const Vector3& a, const Vector3& b);

// What two vectors, neither of them zero, make together. When a·b and a×b both come out zero,
// which for vectors that are not zero only the rounding of denormal coordinates can do, the
// ones decided within the rounding are decided on the stored values instead: a pair is never
// both perpendicular and collinear.
struct Pair {
    Decision dot;
    std::array<Decision, 3> cross; // the coordinates of a×b
    ExactNumber squaredLengthA;
    ExactNumber squaredLengthB;

    bool collinear() const;
    bool collinearWithinRounding() const;
    // |a×b|, from its exact coordinates.
    Extended crossLength() const;
};
Pair pairOf(const Vector3& a, const Vector3& b);

// The angle between a and b in degrees, 0 to 180. `exact` when it is known to be exactly the
// value written: 0°, 90° and 180° decided without rounding, and 30°, 45°, 60°, 120°, 135° and
// 150° confirmed in exact arithmetic.
struct Angle {
    Extended degrees = 0;
    bool exact = false;
    bool withinRounding = false; // 0°, 90° or 180° decided within the typed numbers' rounding
};
Angle angleBetween(const Pair& pair);
// The plane's oriented angle from a to b, in (−180; 180], counterclockwise positive: the angle
// between them with the sign of a.x·b.y − a.y·b.x.
Angle orientedAngle(const Pair& pair);

// (a, b, c) = a·(b×c), the determinant with the rows a, b, c, as the space page computes it.
Decision mixedProduct(const Vector3& a, const Vector3& b, const Vector3& c);

} // namespace vectors::conclusions
