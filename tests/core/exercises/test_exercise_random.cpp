// The exercises' randomness: the reduction to a range against a reference written from its
// definition (a draw below 2^64 mod bound is drawn again) over the same engine, its evenness
// where plain modulo would be biased, ranges and shuffles, and pinned numbers, which are what a
// teacher's variant rests on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "exercises/exercise_random.h"

namespace vectors::exercises {
namespace {

__extension__ using Uint128 = unsigned __int128;

// The definition, in 128-bit arithmetic.
std::uint64_t referenceBelow(std::mt19937_64& engine, std::uint64_t bound) {
    if (bound == 1) {
        return 0;
    }
    const auto rejected = static_cast<std::uint64_t>((Uint128{1} << 64) % bound);
    for (;;) {
        const std::uint64_t draw = engine();
        if (draw >= rejected) {
            return draw % bound;
        }
    }
}

TEST(ExerciseRandom, BelowFollowsItsDefinitionOverTheEngine) {
    const std::uint64_t bounds[] = {1,
                                    2,
                                    3,
                                    6,
                                    10,
                                    19,
                                    199,
                                    1000003,
                                    std::uint64_t{1} << 32,
                                    (std::uint64_t{1} << 63) + 1, // half the draws rejected
                                    3 * (std::uint64_t{1} << 62),
                                    UINT64_MAX};
    for (std::uint64_t seed : {1ull, 4127ull, 9999ull, 0x9E3779B97F4A7C15ull}) {
        ExerciseRandom random(seed);
        std::mt19937_64 engine(seed);
        for (int round = 0; round < 200; ++round) {
            for (std::uint64_t bound : bounds) {
                const std::uint64_t value = random.below(bound);
                ASSERT_EQ(value, referenceBelow(engine, bound))
                    << "seed " << seed << ", bound " << bound << ", round " << round;
                ASSERT_LT(value, bound);
            }
        }
    }
}

TEST(ExerciseRandom, BoundOneDrawsNothingAndZeroIsRefused) {
    ExerciseRandom random(7);
    std::mt19937_64 engine(7);
    EXPECT_EQ(random.below(1), 0u);
    EXPECT_EQ(random.next(), engine());
    EXPECT_THROW(random.below(0), std::invalid_argument);
}

// Plain modulo of 3·2^62 would give the values below 2^62 twice the weight of the others: half
// the draws instead of a third.
TEST(ExerciseRandom, LargeBoundsAreEven) {
    ExerciseRandom random(4127);
    const std::uint64_t bound = 3 * (std::uint64_t{1} << 62);
    int low = 0;
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        low += random.below(bound) < (std::uint64_t{1} << 62) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3, 0.015);
}

TEST(ExerciseRandom, SmallBoundsAreEven) {
    ExerciseRandom random(12);
    std::array<int, 6> counts{};
    constexpr int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        ++counts[random.below(6)];
    }
    // χ² with 5 degrees of freedom: above 20,5 once in a thousand runs.
    double chiSquared = 0;
    for (int count : counts) {
        const double expected = draws / 6.0;
        chiSquared += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquared, 20.5);
}

TEST(ExerciseRandom, BetweenTakesBothEnds) {
    ExerciseRandom random(3);
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t value = random.between(-9, 9);
        ASSERT_GE(value, -9);
        ASSERT_LE(value, 9);
        ++seen[value];
    }
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(random.between(5, 5), 5);
    EXPECT_THROW(random.between(2, 1), std::invalid_argument);
    // The whole range of int64 is one draw of the engine, unreduced.
    ExerciseRandom whole(5);
    std::mt19937_64 engine(5);
    EXPECT_EQ(whole.between(INT64_MIN, INT64_MAX),
              static_cast<std::int64_t>(static_cast<std::uint64_t>(INT64_MIN) + engine()));
}

TEST(ExerciseRandom, ChanceIsAProbability) {
    ExerciseRandom random(8);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        hits += random.chance(1, 4) ? 1 : 0;
    }
    EXPECT_NEAR(hits / 10000.0, 0.25, 0.02);
    EXPECT_TRUE(random.chance(3, 3));
    EXPECT_FALSE(random.chance(0, 3));
    EXPECT_THROW(random.chance(4, 3), std::invalid_argument);
    EXPECT_THROW(random.chance(0, 0), std::invalid_argument);
}

TEST(ExerciseRandom, ShuffleGivesEveryOrderEvenly) {
    ExerciseRandom random(21);
    std::map<std::array<int, 3>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::array<int, 3> items = {1, 2, 3};
        random.shuffle(std::span<int>(items));
        ++orders[items];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_NEAR(count, 1000, 150);
    }
}

// What every machine must draw: a change here changes every teacher's variant.
TEST(ExerciseRandom, PinnedDraws) {
    ExerciseRandom random(4127);
    std::vector<std::int64_t> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(random.between(-9, 9));
    }
    for (int i = 0; i < 4; ++i) {
        draws.push_back(static_cast<std::int64_t>(random.below(1000003)));
    }
    std::array<int, 8> items{};
    std::iota(items.begin(), items.end(), 0);
    random.shuffle(std::span<int>(items));
    draws.insert(draws.end(), items.begin(), items.end());
    const std::vector<std::int64_t> pinned = {-3,     -3,     8, -2, -8, 1, -4, 9, 979276, 692994,
                                              976206, 599056, 5, 3,  2,  6, 1,  0, 4,      7};
    EXPECT_EQ(draws, pinned);
}

} // namespace
} // namespace vectors::exercises
