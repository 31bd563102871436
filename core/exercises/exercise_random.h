#pragma once
// The exercises' randomness. A teacher's variant must give the same tasks on every machine, so
// the tasks come from std::mt19937_64, whose sequence the standard fixes for every library,
// through the reductions below. The standard distributions (std::uniform_int_distribution and
// the others) are never used: each library maps the engine's numbers to a range its own way.

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <utility>

namespace vectors::exercises {

class ExerciseRandom {
public:
    explicit ExerciseRandom(std::uint64_t seed) : engine_(seed) {}

    // A whole number from 0 to bound - 1, each equally likely. A draw below 2^64 mod bound is
    // drawn again, so that the accepted draws cover a whole multiple of bound; bound 1 gives 0
    // without drawing. Throws std::invalid_argument for bound 0.
    std::uint64_t below(std::uint64_t bound);

    // From low to high, both included; std::invalid_argument when high < low.
    std::int64_t between(std::int64_t low, std::int64_t high);

    // True with the probability numerator / denominator (0 < denominator, numerator at most
    // the denominator).
    bool chance(std::uint64_t numerator, std::uint64_t denominator);

    // One item, each equally likely; the items must not be empty.
    template <typename T> const T& pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(below(items.size()))];
    }

    // Fisher and Yates' shuffle from the last item down.
    template <typename T> void shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    // The engine's next number, unreduced.
    std::uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

} // namespace vectors::exercises
