#pragma once
// What the space picture draws: a copy of one calculation, taken when it was calculated. The
// shared values cannot stand in for it: they do not say which operation ran, and a later
// calculation on another page overwrites a, b and r. A snapshot is a plain value, copied and
// kept by the picture until the next calculation of a page it draws.

#include <variant>

#include "pages/shared_values.h"

namespace vectors {

// The operations the picture draws: the space page's, then those of the page of lengths,
// angles and points, which bring points and real coefficients with them.
enum class PictureOperation {
    Sum,
    Difference,
    NumberProduct,
    ScalarProduct,
    VectorProduct,
    MixedProduct,
    Length,            // |a|
    Angle,             // between a and b, in degrees
    UnitVector,        // a / |a|
    Projection,        // the scalar projection of a on b
    PointsVector,      // AB = B - A
    LinearCombination, // alpha a + beta b
    TriangleArea,      // of the triangle ABC
};

// The inputs the operation read and the result it stored, as the result field shows it: a
// vector, or a number (a·b, the mixed product, a length, an angle in degrees, the scalar
// projection, an area). Inputs the operation does not read are zero.
struct SpaceSnapshot {
    PictureOperation operation = PictureOperation::Sum;
    Vector3 a;
    Vector3 b;
    Vector3 c;
    double number = 0; // m of m·a
    Vector3 pointA;
    Vector3 pointB;
    Vector3 pointC;
    double alpha = 0;
    double beta = 0;
    std::variant<Vector3, double> result;
};

// The snapshot of a calculation of the space page or of the measures page that has just stored
// its values (calculate returned a result text). Only the fields the operation needs are
// copied. Throws std::invalid_argument for an operation the page lacks and for the plane page,
// whose vectors the plane picture draws.
SpaceSnapshot snapshotOfCalculation(Page page, Operation operation, const SharedValues& values);

// The same for the space page.
SpaceSnapshot snapshotOfSpaceCalculation(Operation operation, const SharedValues& values);

} // namespace vectors
