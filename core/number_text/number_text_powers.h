#pragma once
// Powers of ten for the number text conversions, 10^-350 to 10^350, each as the 64-bit
// mantissa and the power of two of the nearest extended value to the exact power (the
// extended significand, read as an integer). Built at compile time: the table is read on
// every conversion, so it must cost nothing at start-up and never come from powl.

#include <array>
#include <cstddef>
#include <cstdint>

#include "arithmetic/float_environment.h"

namespace vectors::detail {

inline constexpr int powerOfTenMin = -350;
inline constexpr int powerOfTenMax = 350;

__extension__ using Uint128 = unsigned __int128;

// 10^k ≈ mantissa × 2^exponent, the mantissa's top bit set.
struct PowerOfTenBits {
    std::uint64_t mantissa;
    int exponent;
};

// The power is carried as a 128-bit mantissa with its top bit set, truncated after every
// step (an error below 2^-120 of the value after 350 steps), and rounded once to 64 bits.
constexpr PowerOfTenBits roundedTo64Bits(Uint128 mantissa, int exponent) {
    std::uint64_t high = static_cast<std::uint64_t>(mantissa >> 64);
    const auto low = static_cast<std::uint64_t>(mantissa);
    exponent += 64;
    if (low >= (std::uint64_t{1} << 63)) {
        ++high;
        if (high == 0) {
            high = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {high, exponent};
}

inline constexpr std::size_t powerOfTenCount = powerOfTenMax - powerOfTenMin + 1;

constexpr std::array<PowerOfTenBits, powerOfTenCount> makePowerOfTenBits() {
    std::array<PowerOfTenBits, powerOfTenCount> table{};
    constexpr Uint128 topBit = Uint128{1} << 127;
    Uint128 mantissa = topBit;
    int exponent = -127;
    for (int k = 0; k <= powerOfTenMax; ++k) {
        table[static_cast<std::size_t>(k - powerOfTenMin)] = roundedTo64Bits(mantissa, exponent);
        // × 10: the product needs 132 bits; keep the top 128.
        const Uint128 quarter = mantissa >> 4;
        const auto lostBits = static_cast<unsigned>(mantissa & 0xF);
        mantissa = quarter * 10 + (lostBits * 10 >> 4);
        exponent += 4;
        while ((mantissa & topBit) == 0) {
            mantissa <<= 1;
            --exponent;
        }
    }
    mantissa = topBit;
    exponent = -127;
    for (int k = 0; k >= powerOfTenMin; --k) {
        table[static_cast<std::size_t>(k - powerOfTenMin)] = roundedTo64Bits(mantissa, exponent);
        // ÷ 10, normalised again by shifting the remainder's bits in.
        Uint128 quotient = mantissa / 10;
        Uint128 remainder = mantissa % 10;
        while ((quotient & topBit) == 0) {
            remainder <<= 1;
            quotient = (quotient << 1) | (remainder / 10);
            remainder %= 10;
            --exponent;
        }
        mantissa = quotient;
    }
    return table;
}

inline constexpr std::array<PowerOfTenBits, powerOfTenCount> powerOfTenBits = makePowerOfTenBits();

// 10^k for powerOfTenMin <= k <= powerOfTenMax.
inline PowerOfTenBits powerOfTenAsBits(int k) {
    return powerOfTenBits[static_cast<std::size_t>(k - powerOfTenMin)];
}

} // namespace vectors::detail
