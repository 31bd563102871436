#pragma once
// Sentences both pages' conclusions say alike. Private to the core.

#include <string>
#include <string_view>

#include "conclusions/vector_geometry.h"

namespace vectors::conclusions {

// Said when a or b (or both) is the zero vector: the angle between them is undefined.
std::string zeroVectorAngleSentence(bool aIsZero, bool bIsZero);

// "subject равен 90°." for an angle known exactly, "subject ≈ 53,13°." otherwise, and below
// 0,01° or above 179,99° so for a pair that is not collinear.
std::string angleSentence(std::string_view subject, const Angle& angle);

// The sentences on a·b of two vectors that are not zero: perpendicular, codirectional,
// opposite, or the kind of the angle.
std::string angleKindSentence(const Pair& pair);

} // namespace vectors::conclusions
