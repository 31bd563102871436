#pragma once
// The conclusions of the operations both pages calculate coordinate by coordinate: the sum,
// the difference and the product by a number, over the page's two or three coordinates.

#include "pages/shared_values.h"

namespace vectors {

// The length of a+b; the parallelogram rule when a and b are not collinear; the zero vector
// and opposite vectors.
ReportLines sumConclusions(Page page, const SharedValues& values);
// The length of a-b; the triangle rule; equal vectors.
ReportLines differenceConclusions(Page page, const SharedValues& values);
// m·a codirectional with a, opposite, or the zero vector; its length |m|·|a|.
ReportLines numberProductConclusions(Page page, const SharedValues& values);

} // namespace vectors
