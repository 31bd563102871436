/*
 * Carries out exact arithmetic on binary numbers: a sign, a whole magnitude in 32-bit limbs with
 * the lowest first, and a power of two that scales it. Sums, differences and products lose
 * nothing; rounding happens only in toExtended. The limb helpers work on bare magnitudes, while
 * the operators handle signs and exponents and finish with normalize. That leaves one form for
 * each value: an odd lowest limb, a non-zero highest limb, and for zero no limbs at all. The
 * comparison, the bit length and wholeUpTo depend on this form.
 */
#include "conclusions/exact_number.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace vectors::conclusions {

namespace {

using Limbs = std::vector<std::uint32_t>;

// Counts from the highest set bit, so the last limb must not be zero: {0, 1} has 33 bits.
std::int64_t bitLength(const Limbs& limbs) {
    if (limbs.empty()) {
        return 0;
    }
    return static_cast<std::int64_t>(limbs.size() - 1) * 32 + (32 - std::countl_zero(limbs.back()));
}

// Multiplies by 2^bits, with bits not negative: {1} shifted by 33 becomes {0, 2}, one whole limb
// and one bit.
Limbs shiftedLeft(const Limbs& limbs, std::int64_t bits) {
    const auto whole = static_cast<std::size_t>(bits / 32);
    const auto part = static_cast<unsigned>(bits % 32);
    Limbs result(whole, 0);
    result.reserve(whole + limbs.size() + 1);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs) {
        // Kept apart because the other branch would shift a 32-bit limb by 32, which the language
        // leaves undefined.
        if (part == 0) {
            result.push_back(limb);
        } else {
            result.push_back(limb << part | carry);
            carry = limb >> (32 - part);
        }
    }
    if (carry != 0) {
        result.push_back(carry);
    }
    return result;
}

// A longer magnitude counts as the larger one, which holds only while neither has zero limbs at
// the top.
int compareMagnitudes(const Limbs& left, const Limbs& right) {
    if (left.size() != right.size()) {
        return left.size() < right.size() ? -1 : 1;
    }
    for (std::size_t i = left.size(); i-- > 0;) {
        if (left[i] != right[i]) {
            return left[i] < right[i] ? -1 : 1;
        }
    }
    return 0;
}

Limbs added(const Limbs& left, const Limbs& right) {
    const Limbs& longer = left.size() >= right.size() ? left : right;
    const Limbs& shorter = left.size() >= right.size() ? right : left;
    Limbs result;
    result.reserve(longer.size() + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const std::uint64_t sum =
            std::uint64_t{longer[i]} + (i < shorter.size() ? shorter[i] : 0) + carry;
        result.push_back(static_cast<std::uint32_t>(sum));
        // Two limbs and a carry of at most 1 fit easily in 64 bits, so the upper half is the next
        // carry, 0 or 1.
        carry = sum >> 32;
    }
    if (carry != 0) {
        result.push_back(static_cast<std::uint32_t>(carry));
    }
    return result;
}

// larger − smaller, the first not below the second.
Limbs subtracted(const Limbs& larger, const Limbs& smaller) {
    Limbs result;
    result.reserve(larger.size());
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < larger.size(); ++i) {
        // Signed 64-bit arithmetic lets the difference go below zero, which marks the borrow. {0,
        // 1} − {1} gives {0xFFFFFFFF, 0}; the zero limb left on top is for normalize to remove.
        std::int64_t difference =
            std::int64_t{larger[i]} - (i < smaller.size() ? std::int64_t{smaller[i]} : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) {
            difference += std::int64_t{1} << 32;
        }
        result.push_back(static_cast<std::uint32_t>(difference));
    }
    return result;
}

// Positions above the top limb read as 0, which lets bitsFrom take 64 bits from a shorter
// magnitude.
bool bitAt(const Limbs& limbs, std::int64_t position) {
    const auto limb = static_cast<std::size_t>(position / 32);
    return limb < limbs.size() && (limbs[limb] >> (position % 32) & 1U) != 0;
}

// Checks the whole limbs under the position first, then the low bits of the limb it falls in;
// toExtended uses it to tell an exact half from more than a half.
bool anyBitBelow(const Limbs& limbs, std::int64_t position) {
    const auto full = static_cast<std::size_t>(position / 32);
    for (std::size_t i = 0; i < full && i < limbs.size(); ++i) {
        if (limbs[i] != 0) {
            return true;
        }
    }
    const auto part = static_cast<unsigned>(position % 32);
    return part != 0 && full < limbs.size() && (limbs[full] & ((1U << part) - 1)) != 0;
}

// The 64 bits from `position` upwards.
std::uint64_t bitsFrom(const Limbs& limbs, std::int64_t position) {
    std::uint64_t bits = 0;
    for (int i = 63; i >= 0; --i) {
        bits = bits << 1 | (bitAt(limbs, position + i) ? 1U : 0U);
    }
    return bits;
}

} // namespace

ExactNumber::ExactNumber(double value) {
    // Stored values are finite; anything else would be no number to decide on.
    if (value == 0 || !std::isfinite(value)) {
        return;
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
    // Fewer than 64 significant bits: the scaled fraction is a whole number exactly.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    negative_ = value < 0;
    magnitude_ = {static_cast<std::uint32_t>(significand),
                  static_cast<std::uint32_t>(significand >> 32)};
    // The significand was scaled by 2^64, and the exponent takes that back. For 3 the fraction is
    // 0.75 and the exponent 2, so 3·2^62 is stored with -62, and normalize reduces it to 3 with 0.
    exponent_ = exponent - 64;
    normalize();
}

ExactNumber ExactNumber::whole(std::int64_t value) {
    ExactNumber result;
    if (value == 0) {
        return result;
    }
    // The magnitude in unsigned arithmetic, so that the most negative value has one.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    result.negative_ = value < 0;
    result.magnitude_ = {static_cast<std::uint32_t>(magnitude),
                         static_cast<std::uint32_t>(magnitude >> 32)};
    result.normalize();
    return result;
}

// Strips zero limbs from the top and factors of two from the bottom, moving the latter into the
// exponent: {0, 6} becomes {3} with the exponent raised by 33. The value does not change.
void ExactNumber::normalize() {
    while (!magnitude_.empty() && magnitude_.back() == 0) {
        magnitude_.pop_back();
    }
    if (magnitude_.empty()) {
        // Zero gets a single form, without a sign or a scale left over from the operation that
        // produced it.
        negative_ = false;
        exponent_ = 0;
        return;
    }
    std::size_t zeroLimbs = 0;
    // Stops inside the vector because its top limb is known to be non-zero here.
    while (magnitude_[zeroLimbs] == 0) {
        ++zeroLimbs;
    }
    const auto zeroBits = static_cast<unsigned>(std::countr_zero(magnitude_[zeroLimbs]));
    if (zeroLimbs == 0 && zeroBits == 0) {
        return;
    }
    Limbs shifted;
    shifted.reserve(magnitude_.size() - zeroLimbs);
    for (std::size_t i = zeroLimbs; i < magnitude_.size(); ++i) {
        // A shift by 32 for the bits of the next limb would be undefined, so whole-limb moves are
        // copied.
        if (zeroBits == 0) {
            shifted.push_back(magnitude_[i]);
        } else {
            const std::uint32_t next = i + 1 < magnitude_.size() ? magnitude_[i + 1] : 0;
            shifted.push_back(magnitude_[i] >> zeroBits | next << (32 - zeroBits));
        }
    }
    // The shift can empty the top limb: {0x80000000, 1} moved down by 31 bits gives {3, 0}.
    while (!shifted.empty() && shifted.back() == 0) {
        shifted.pop_back();
    }
    magnitude_ = std::move(shifted);
    exponent_ += static_cast<std::int64_t>(zeroLimbs) * 32 + zeroBits;
}

ExactNumber operator+(const ExactNumber& left, const ExactNumber& right) {
    if (left.isZero()) {
        return right;
    }
    if (right.isZero()) {
        return left;
    }
    // Both magnitudes are brought to the lower exponent, where each is still whole: 1 + 0.5
    // becomes 2 + 1 in halves, that is 3·2^-1. The shifts are therefore never negative.
    const std::int64_t exponent = std::min(left.exponent_, right.exponent_);
    const Limbs a = shiftedLeft(left.magnitude_, left.exponent_ - exponent);
    const Limbs b = shiftedLeft(right.magnitude_, right.exponent_ - exponent);
    ExactNumber result;
    result.exponent_ = exponent;
    if (left.negative_ == right.negative_) {
        result.magnitude_ = added(a, b);
        result.negative_ = left.negative_;
    } else {
        // With unlike signs the smaller magnitude is taken from the larger, as subtracted
        // requires, and the result has the sign of the larger.
        const int order = compareMagnitudes(a, b);
        if (order == 0) {
            return ExactNumber{};
        }
        result.magnitude_ = order > 0 ? subtracted(a, b) : subtracted(b, a);
        result.negative_ = order > 0 ? left.negative_ : right.negative_;
    }
    result.normalize();
    return result;
}

ExactNumber ExactNumber::operator-() const {
    ExactNumber result = *this;
    // Zero keeps its plain sign, so no negative zero arises.
    if (!result.isZero()) {
        result.negative_ = !result.negative_;
    }
    return result;
}

ExactNumber operator-(const ExactNumber& left, const ExactNumber& right) {
    return left + -right;
}

ExactNumber operator*(const ExactNumber& left, const ExactNumber& right) {
    if (left.isZero() || right.isZero()) {
        return ExactNumber{};
    }
    ExactNumber result;
    // Long multiplication by limbs; the product needs at most as many limbs as both factors
    // together.
    result.magnitude_.assign(left.magnitude_.size() + right.magnitude_.size(), 0);
    for (std::size_t i = 0; i < left.magnitude_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < right.magnitude_.size(); ++j) {
            // Cannot overflow: (2^32 − 1)² + 2·(2^32 − 1) is exactly 2^64 − 1.
            const std::uint64_t product = std::uint64_t{left.magnitude_[i]} * right.magnitude_[j] +
                                          result.magnitude_[i + j] + carry;
            result.magnitude_[i + j] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        // Earlier rows have not reached this limb, so the carry is assigned rather than added.
        result.magnitude_[i + right.magnitude_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.negative_ = left.negative_ != right.negative_;
    result.exponent_ = left.exponent_ + right.exponent_;
    result.normalize();
    return result;
}

int ExactNumber::sign() const noexcept {
    if (isZero()) {
        return 0;
    }
    return negative_ ? -1 : 1;
}

// Rounds to the nearest 64-bit significand, ties to even, by looking at the bits that are cut off;
// a magnitude of up to 64 bits is taken whole.
Extended ExactNumber::toExtended() const {
    if (isZero()) {
        return 0;
    }
    const std::int64_t length = bitLength(magnitude_);
    const std::int64_t below = std::max<std::int64_t>(length - 64, 0);
    std::uint64_t top = bitsFrom(magnitude_, below);
    std::int64_t scale = exponent_ + below;
    // Rounds up when the first dropped bit is set and either a lower bit is set too or the kept
    // part is odd. 2^64 + 1 is a tie with an even top and gives 2^64; 2^64 + 3 is a tie with an
    // odd top and gives 2^64 + 4.
    if (below > 0 && bitAt(magnitude_, below - 1) &&
        (anyBitBelow(magnitude_, below - 1) || (top & 1U) != 0)) {
        ++top;
        if (top == 0) { // carried out of the 64 bits
            top = std::uint64_t{1} << 63;
            ++scale;
        }
    }
    const Extended value = std::ldexp(static_cast<Extended>(top), static_cast<int>(scale));
    return negative_ ? -value : value;
}

std::optional<std::uint64_t> ExactNumber::wholeUpTo(std::uint64_t limit) const {
    if (isZero()) {
        return 0;
    }
    // The magnitude is odd after normalize, so a negative exponent means a fraction. The length
    // test keeps the shift below 64 and loses no bits: 12 is stored as 3·2^2 and comes back as 3
    // << 2.
    if (negative_ || exponent_ < 0 || bitLength(magnitude_) + exponent_ > 64) {
        return std::nullopt;
    }
    const std::uint64_t value = bitsFrom(magnitude_, 0) << exponent_;
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

} // namespace vectors::conclusions
