#pragma once
// The conclusions of the measures page's operations (lengths, angles, unit vectors, projections,
// vectors from two points, linear combinations and triangles), one function per operation, each
// over the stored inputs of its operation only: a, b, the points A, B, C and the numbers α, β.

#include "pages/shared_values.h"

namespace vectors {

// |a| written out with the coordinates, √n when the sum of squares is a whole number.
ReportLines measuresLengthConclusions(const SharedValues& values);
// cos φ = a·b/(|a|·|b|); the angle; acute, right or obtuse; perpendicular, codirectional or
// opposite.
ReportLines angleBetweenConclusions(const SharedValues& values);
// a/|a| has length 1 and points as a; its coordinates are a's direction cosines.
ReportLines unitVectorConclusions(const SharedValues& values);
// The vector projection (a·b/|b|²)·b and the part a − (a·b/|b|²)·b perpendicular to b.
ReportLines projectionConclusions(const SharedValues& values);
// |AB|, the distance between A and B, and the midpoint of AB.
ReportLines vectorByPointsConclusions(const SharedValues& values);
// |αa + βb|; collinear with a when β = 0, with b when α = 0; in the plane of a and b otherwise.
ReportLines linearCombinationConclusions(const SharedValues& values);
// AB × AC, the areas of the parallelogram and of the triangle; the points on one line when
// AB × AC is zero.
ReportLines triangleAreaConclusions(const SharedValues& values);

} // namespace vectors
