#pragma once
// The conclusions of the plane page's operations, one function per operation. The page's
// scalar and vector products are |a|·|b|·cos and |a|·|b|·sin of the typed angle (whole degrees,
// reduced modulo 360), not products of the coordinates: their conclusions say so, then what
// the coordinates give (the angle between a and b, a·b, the oriented area a.x·b.y − a.y·b.x),
// and whether the typed angle agrees with the coordinates.

#include <optional>
#include <string>

#include "pages/shared_values.h"

namespace vectors {

ReportLines planeSumConclusions(const SharedValues& values);
ReportLines planeDifferenceConclusions(const SharedValues& values);
ReportLines planeNumberProductConclusions(const SharedValues& values);
ReportLines planeScalarProductConclusions(const SharedValues& values);
ReportLines planeVectorProductConclusions(const SharedValues& values);
// The unit vector along a, when a is not the zero vector.
ReportLines lengthConclusions(const SharedValues& values);

// Whether the typed angle agrees with the coordinates for the plane's scalar product (their
// cosines: the angle between a and b or its complement to 360°) or vector product (their sines:
// the oriented angle from a to b or 180° minus it). A typed whole degree agrees when it is a
// rounding of such an angle. There is nothing to compare when a or b is the zero vector:
// agreement then. Throws std::invalid_argument for the other operations.
bool planeAngleAgrees(Operation operation, const SharedValues& values);

} // namespace vectors
