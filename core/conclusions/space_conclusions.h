#pragma once
// The conclusions of the space page's operations, one function per operation, each over the
// stored inputs of its operation only.

#include "pages/shared_values.h"

namespace vectors {

ReportLines spaceSumConclusions(const SharedValues& values);
ReportLines spaceDifferenceConclusions(const SharedValues& values);
ReportLines spaceNumberProductConclusions(const SharedValues& values);
// The angle between a and b; acute, right or obtuse; perpendicular, codirectional or opposite;
// the scalar projection of a on b.
ReportLines spaceScalarProductConclusions(const SharedValues& values);
// a×b perpendicular to a and b; the areas of the parallelogram and the triangle on a and b;
// collinear when a×b is zero; a, b, a×b a right-handed triple.
ReportLines spaceVectorProductConclusions(const SharedValues& values);
// The volumes of the parallelepiped and the tetrahedron on a, b, c; coplanar when (a, b, c) is
// zero; the triple right- or left-handed by its sign.
ReportLines mixedProductConclusions(const SharedValues& values);

} // namespace vectors
