#pragma once
// Whether a typed number answers a task, and how its right answer is written. Private to the
// core; the window goes through exercises/answer_check.h.
//
// An exact answer (a decimal with no more digits than the level's numbers make) must be typed
// exactly: «2,37», «2,370» and «+2,37» are right, «2,4» is not. Any other answer is asked «с
// точностью до 0,01» and is right within half a unit of that digit, the edges included: for
// √69 = 8,3066… every number from 8,3016… to 8,3116… is right, «8,31» and «8,3066» among them,
// «8,3» and «8,32» not; for 1,125 both «1,12» and «1,13» are right and «1,1301» is not. The
// comparison is exact (BigInteger) for fractions and roots. An angle that is not a whole number
// of degrees is transcendental: it is computed in extended precision, within a few units of its
// 64th bit (about 1e-17°), and a typed number is decided against it with a margin of 1e-9°,
// far above that error and far below 0,005°. Only a number typed to ten and more digits within
// that margin of an edge is judged on the extended value alone.

#include <string>

#include "exercises/exact_value.h"
#include "exercises/typed_number.h"

namespace vectors::exercises {

enum class AnswerPrecision {
    Exact,      // the exact value is asked
    Hundredths, // «с точностью до 0,01»
};

// How far an angle computed in extended precision may be trusted when a typed number is
// judged against it, in degrees.
inline constexpr long double angleMargin = 1e-9L;

bool answers(const TypedDecimal& typed, const ExactValue& value, AnswerPrecision precision);

// The value as the answer key writes it: an exact fraction as the result field writes a
// number («-2,5»); otherwise its rounding to hundredths after «≈», with the root or fraction
// it rounds where that is short («√69 ≈ 8,31», «7/6 ≈ 1,17», «≈ 117,81»).
std::string valueText(const ExactValue& value, AnswerPrecision precision);

// The value rounded to hundredths, two decimals always («0,80», «-1,39»), halves away from
// zero.
std::string hundredthsText(const ExactValue& value);

// A fraction that is a finite decimal as the result field writes it: «-2,5», «12,345», «6».
// std::invalid_argument for another fraction.
std::string decimalText(const Rational& value);

} // namespace vectors::exercises
