/*
 * Decides the sign of a sum of products while allowing for the rounding of its factors.
 * SumOfProducts::add keeps two running totals, the exact sum and a bound on how far the factors'
 * roundings can move it; decide compares the two. The bound rests on roundingOf, which is zero for
 * the doubles that isExactDecimal accepts.
 */
#include "conclusions/decisions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace vectors::conclusions {

namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr Uint128 decimal17Limit = 100000000000000000; // 10^17

} // namespace

bool isExactDecimal(double value) {
    if (value == 0) {
        return true;
    }
    if (!std::isfinite(value)) {
        return false;
    }
    // |value| = odd × 2^exponent.
    int binary = 0;
    // For 0.5 this ends with odd = 1 and exponent = -1, hence the single digit 5; 0.1 ends with
    // exponent = -55 and is refused below.
    const double fraction = std::frexp(std::fabs(value), &binary);
    auto odd = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int exponent = binary - 53;
    const int zeros = std::countr_zero(odd);
    odd >>= zeros;
    exponent += zeros;
    if (exponent < 0) {
        // odd / 2^k = odd·5^k / 10^k; odd·5^k ends in no zero, so all its digits count, and
        // 5^25 alone has 18.
        const int k = -exponent;
        if (k > 24) {
            return false;
        }
        // An odd part below 2^53 times at most 5^24 stays below 2^109, so 128 bits hold it.
        Uint128 digits = odd;
        for (int i = 0; i < k; ++i) {
            digits *= 5;
        }
        return digits < decimal17Limit;
    }
    // A whole number odd·2^exponent: its trailing zeros do not count.
    if (std::fabs(value) < 1e17) {
        return true;
    }
    // A five paired with a two makes a trailing zero: 10^22 = 5^22·2^22 comes down to odd = 1 and
    // shift = 0, a single digit.
    int fives = 0;
    while (odd % 5 == 0) {
        odd /= 5;
        ++fives;
    }
    const int shift = exponent - std::min(exponent, fives);
    if (shift >= 57) { // 2^57 > 10^17
        return false;
    }
    return (Uint128{odd} << shift) < decimal17Limit;
}

Extended roundingOf(double value) {
    if (isExactDecimal(value)) {
        return 0;
    }
    // The floor 2^-1075 is half the smallest denormal and no double can hold it, hence the
    // extended type.
    return std::fmax(std::ldexp(std::fabs(static_cast<Extended>(value)), -53),
                     std::ldexp(Extended{1}, -1075));
}

int Decision::sign() const {
    switch (verdict) {
    case Verdict::Positive:
        return 1;
    case Verdict::Negative:
        return -1;
    default:
        return 0;
    }
}

SumOfProducts& SumOfProducts::add(std::initializer_list<double> factors, bool subtract) {
    ExactNumber product = ExactNumber::whole(1);
    for (double factor : factors) {
        product = product * ExactNumber(factor);
    }
    exact_ = subtract ? exact_ - product : exact_ + product;
    // (|x| + δx)(|y| + δy) − |x||y| = |x|δy + |y|δx + δxδy: the first-order part here, the rest
    // is covered by the factor of two in decide.
    for (const double* rounded = factors.begin(); rounded != factors.end(); ++rounded) {
        Extended term = roundingOf(*rounded);
        for (const double* other = factors.begin(); other != factors.end() && term != 0; ++other) {
            // Compares positions, not values, so a repeated factor counts twice: {x, x} adds
            // 2·|x|·δx.
            if (other != rounded) {
                term *= std::fabs(static_cast<Extended>(*other));
            }
        }
        // Added for subtracted products too, since roundings may pull in opposite directions and
        // never cancel for certain.
        bound_ += term;
    }
    return *this;
}

Decision SumOfProducts::decide() const {
    Decision decision{exact_, Verdict::Zero};
    if (exact_.isZero()) {
        return decision;
    }
    // For 0,1·0,9 − 0,3·0,3 the bound is about 4e-17, so a sum of up to about 8e-17 in size counts
    // as zero.
    if (std::fabs(exact_.toExtended()) <= 2 * bound_) {
        decision.verdict = Verdict::ZeroWithinRounding;
    } else {
        decision.verdict = exact_.sign() > 0 ? Verdict::Positive : Verdict::Negative;
    }
    return decision;
}

} // namespace vectors::conclusions
