/*
 * Turns the engine's 64-bit numbers into ranges and probabilities using integer arithmetic alone.
 * below underlies the other two and may draw more than once, so adding or reordering calls shifts
 * every later result.
 */
#include "exercises/exercise_random.h"

#include <stdexcept>

namespace vectors::exercises {

std::uint64_t ExerciseRandom::below(std::uint64_t bound) {
    if (bound == 0) {
        throw std::invalid_argument("no whole number lies below 0");
    }
    if (bound == 1) {
        return 0;
    }
    // 2^64 mod bound, in 64-bit arithmetic: (2^64 - bound) mod bound.
    const std::uint64_t rejected = (0 - bound) % bound;
    // For bound 6 the remainder is 4, so draws 0 to 3 are repeated.
    for (;;) {
        const std::uint64_t draw = engine_();
        if (draw >= rejected) {
            return draw % bound;
        }
    }
}

std::int64_t ExerciseRandom::between(std::int64_t low, std::int64_t high) {
    if (high < low) {
        throw std::invalid_argument("an empty range");
    }
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // For the full 64-bit range span + 1 would wrap to 0, which below refuses.
    const std::uint64_t offset = span == UINT64_MAX ? engine_() : below(span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

bool ExerciseRandom::chance(std::uint64_t numerator, std::uint64_t denominator) {
    if (denominator == 0 || numerator > denominator) {
        throw std::invalid_argument("not a probability");
    }
    return below(denominator) < numerator;
}

} // namespace vectors::exercises
