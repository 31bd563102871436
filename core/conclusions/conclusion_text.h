#pragma once
// How the conclusions write their numbers and sentences. Numbers go through formatReal, as in
// the rest of the report, with the current decimal separator; a length whose square is a whole
// number is written as its root, «√69 ≈ 8,31»; an angle in degrees with at most two decimals.
// A value beyond the largest double (a volume of vectors near 1e308) is written in the same
// look from its extended value, «≈ 6E924», and its sentence says that it is beyond what the
// program stores; a value below the denormals, likewise «≈ 1E-400». The vector names a, b, c
// and m are Latin letters. Private to the core.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/extended.h"
#include "conclusions/exact_number.h"

namespace vectors::conclusions {

struct Written {
    std::string text;
    Extended value = 0;
    bool approximate = false; // the text is a rounding of the value: written after «≈»
    bool beyond = false;      // the value exceeds the largest double
    std::string radical;      // «√69» when the text is «√69 ≈ 8,31»; otherwise empty
};

// A value, plainly: formatReal of the double it rounds to, or its scaled extended form when
// that double would be infinite or lose it below the normal range.
Written writtenValue(Extended value);

// The square as the whole number writtenRoot writes under its root: below 10^15.
std::optional<std::uint64_t> wholeSquare(const ExactNumber& square);

// The square root of an exact non-negative square: a whole root plainly («5»), the root of
// another whole number below 10^15 as «√69 ≈ 8,31», anything else plainly.
Written writtenRoot(const ExactNumber& square);

// A stored double as a factor in a written product: negative ones in brackets, «(-3)».
std::string factorText(double value);

// An approximate value rounded to two decimals, as after a root: «8,31».
std::string hundredthsText(Extended value);

// An angle in degrees rounded to two decimals with trailing zeros dropped: «53,13°», «45°».
std::string angleText(Extended degrees);

// "subject verb text." — or, for an approximate text, "subject ≈ text."; a value beyond the
// largest double adds what that means. For example sentenceAbout("Длина вектора a+b", "равна",
// writtenRoot(69)) is «Длина вектора a+b равна √69 ≈ 8,31.».
std::string sentenceAbout(std::string_view subject, std::string_view verb, const Written& value);

// Said after a value beyond the largest double.
std::string beyondTheDoubles();

// Added to a decision taken within the typed numbers' rounding.
inline constexpr std::string_view withinTheRounding =
    " (с точностью до округления введённых чисел)";

} // namespace vectors::conclusions
