#pragma once
// The numbers in the space picture's captions and tick labels: short, in the program's decimal
// separator, and written the way formatReal writes a number of few digits (fixed from 0,0001
// to below 10^15, «1,5E300» and «2E-323» outside), even where the value lies outside the range
// of a double or among its denormals, where formatReal would show the double's 15 digits.

#include <cstdint>
#include <optional>
#include <string>

#include "arithmetic/extended.h"

namespace vectors {

// digits × 10^exponent in formatReal's form: «8,31» for (831, -2), «-3E-5» for (3, -5) with
// `negative`, «2E-323» for (2, -323). Trailing zeros of the digits are dropped.
std::string decimalText(bool negative, std::uint64_t digits, int exponent);

// A value as a caption shows it: two decimals from 0,01 up to 10^6, three significant digits
// outside; «0» for zero. A NaN or an infinity (which the picture never asks for) gives «?».
std::string roundedText(Extended value);

// «= 2,5» when the rounded text is the value itself (within the rounding of the extended
// arithmetic that computed it), «≈ 8,31» when it is not.
std::string computedValueText(Extended value);

// A stored result as the result field writes it, «= -5», when that text is short; otherwise
// «≈ » and the rounded text.
std::string storedValueText(double value);

// |v|² exactly, when every coordinate is a whole number of magnitude at most 2^31 (the sum of
// the squares is then exact in 64 bits); nothing otherwise.
std::optional<std::uint64_t> wholeSquaredLength(Extended x, Extended y, Extended z);

// √n / divisor: «= √69 ≈ 8,31» (divisor 1), «= √69/2 ≈ 4,15» (divisor 2), «= 3» or «= 2,5»
// when n is a perfect square. Radicands of seven digits and more are shown by their value only.
std::string rootValueText(std::uint64_t squared, unsigned divisor);

} // namespace vectors
