/*
 * Implements signed integers of unlimited size as a sign and a magnitude in 32-bit limbs, least
 * significant limb first. The helpers work on bare magnitudes, and the operators choose among them
 * by the signs. Helpers may leave zero limbs at the top, which trim() removes, also clearing the
 * sign of zero. Zero thus has one form, no limbs and not negative, and comparison, sign() and
 * text() depend on it, so a new operation must leave its result trimmed.
 */
#include "exercises/big_integer.h"

#include <algorithm>
#include <cstddef>

namespace vectors::exercises {

namespace {

using Limbs = std::vector<std::uint32_t>;

// -1, 0, 1 for |left| <, =, > |right|.
int compareMagnitudes(const Limbs& left, const Limbs& right) {
    // Without zero limbs at the top, more limbs mean a larger number. Untrimmed input would break
    // this. At equal sizes the highest differing limb decides.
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

Limbs addMagnitudes(const Limbs& left, const Limbs& right) {
    const Limbs& longer = left.size() >= right.size() ? left : right;
    const Limbs& shorter = left.size() >= right.size() ? right : left;
    // The extra limb takes the last carry: 2^32 − 1 plus 1 gives the limbs 0 and 1. If there is no
    // carry it stays zero until the caller trims.
    Limbs sum(longer.size() + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        carry += longer[i];
        if (i < shorter.size()) {
            carry += shorter[i];
        }
        sum[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    sum[longer.size()] = static_cast<std::uint32_t>(carry);
    return sum;
}

// |larger| - |smaller|, for |larger| >= |smaller|.
Limbs subtractMagnitudes(const Limbs& larger, const Limbs& smaller) {
    Limbs difference(larger.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < larger.size(); ++i) {
        // Signed 64-bit arithmetic lets the limb go below zero, at lowest to −2^32; adding 2^32 on
        // a borrow brings it back into range. For 2^32 − 1, the low limb 0 − 1 becomes 2^32 − 1
        // and the borrow clears the upper limb, which is left for trim().
        std::int64_t limb = static_cast<std::int64_t>(larger[i]) - borrow;
        if (i < smaller.size()) {
            limb -= smaller[i];
        }
        borrow = limb < 0 ? 1 : 0;
        difference[i] = static_cast<std::uint32_t>(limb + (borrow << 32));
    }
    return difference;
}

// magnitude = magnitude * factor + addend, in place.
void multiplyAdd(Limbs& magnitude, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : magnitude) {
        // Cannot overflow: the carry stays below 2^32, and (2^32 − 1)² + (2^32 − 1) is less than
        // 2^64. An empty magnitude skips the loop and simply becomes the addend, or stays empty if
        // that is 0.
        carry += static_cast<std::uint64_t>(limb) * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0) {
        magnitude.push_back(static_cast<std::uint32_t>(carry));
    }
}

} // namespace

BigInteger::BigInteger(std::int64_t value) : negative_(value < 0) {
    // The magnitude of INT64_MIN does not fit an int64: it is taken in unsigned arithmetic.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Adds at most two limbs, and none for 0, so the value is already trimmed.
    while (magnitude != 0) {
        magnitude_.push_back(static_cast<std::uint32_t>(magnitude));
        magnitude >>= 32;
    }
}

// The text must hold decimal digits only: no sign or other character is checked for. An empty text
// gives zero, and leading zeros do no harm.
BigInteger BigInteger::fromDigits(std::string_view digits) {
    BigInteger number;
    // Nine digits at a time: 10^9 < 2^32.
    std::size_t i = 0;
    while (i < digits.size()) {
        const std::size_t count = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        // scale grows with the digits really taken, so a short last chunk shifts the number by the
        // right amount. "12345678901" is read as 123456789, then 01 with scale 100: 123456789·100
        // + 1.
        for (std::size_t k = 0; k < count; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + k] - '0');
            scale *= 10;
        }
        multiplyAdd(number.magnitude_, scale, chunk);
        i += count;
    }
    number.trim();
    return number;
}

BigInteger BigInteger::powerOfTen(std::size_t exponent) {
    BigInteger power(1);
    for (; exponent >= 9; exponent -= 9) {
        multiplyAdd(power.magnitude_, 1000000000, 0);
    }
    // At most eight tens remain, so the factor fits 32 bits. Exponent 11 takes one step of 10^9
    // and then a factor of 100.
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 10;
    }
    multiplyAdd(power.magnitude_, rest, 0);
    return power;
}

BigInteger operator+(const BigInteger& left, const BigInteger& right) {
    BigInteger sum;
    // With different signs the smaller magnitude is subtracted from the larger, as
    // subtractMagnitudes requires, and the larger one gives the sign: 3 + (−5) is 5 − 3 with the
    // sign of the right operand, −2. Equal magnitudes leave only zero limbs, and trim() clears the
    // sign.
    if (left.negative_ == right.negative_) {
        sum.magnitude_ = addMagnitudes(left.magnitude_, right.magnitude_);
        sum.negative_ = left.negative_;
    } else if (compareMagnitudes(left.magnitude_, right.magnitude_) >= 0) {
        sum.magnitude_ = subtractMagnitudes(left.magnitude_, right.magnitude_);
        sum.negative_ = left.negative_;
    } else {
        sum.magnitude_ = subtractMagnitudes(right.magnitude_, left.magnitude_);
        sum.negative_ = right.negative_;
    }
    sum.trim();
    return sum;
}

BigInteger BigInteger::operator-() const {
    BigInteger negated = *this;
    // Zero is not flipped, as a negative zero would differ from the one form the class keeps.
    if (!negated.magnitude_.empty()) {
        negated.negative_ = !negated.negative_;
    }
    return negated;
}

BigInteger operator-(const BigInteger& left, const BigInteger& right) {
    return left + (-right);
}

BigInteger operator*(const BigInteger& left, const BigInteger& right) {
    BigInteger product;
    if (left.magnitude_.empty() || right.magnitude_.empty()) {
        return product;
    }
    Limbs limbs(left.magnitude_.size() + right.magnitude_.size(), 0);
    for (std::size_t i = 0; i < left.magnitude_.size(); ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t factor = left.magnitude_[i];
        for (std::size_t j = 0; j < right.magnitude_.size(); ++j) {
            // The largest possible total, (2^32 − 1)² + 2·(2^32 − 1), is exactly 2^64 − 1, so the
            // product, the limb already there and the carry fit together.
            carry += factor * right.magnitude_[j] + limbs[i + j];
            limbs[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        // Plain assignment is enough: earlier rows ended one limb lower, so this limb is still
        // zero.
        limbs[i + right.magnitude_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.magnitude_ = std::move(limbs);
    product.negative_ = left.negative_ != right.negative_;
    product.trim();
    return product;
}

int BigInteger::sign() const noexcept {
    if (magnitude_.empty()) {
        return 0;
    }
    return negative_ ? -1 : 1;
}

std::strong_ordering operator<=>(const BigInteger& left, const BigInteger& right) {
    const int leftSign = left.sign();
    const int rightSign = right.sign();
    if (leftSign != rightSign) {
        return leftSign <=> rightSign;
    }
    const int magnitudes = compareMagnitudes(left.magnitude_, right.magnitude_);
    // Between negative numbers the larger magnitude is the smaller number: for −5 and −3 the
    // comparison gives 1, which is flipped to −1.
    return (leftSign < 0 ? -magnitudes : magnitudes) <=> 0;
}

std::string BigInteger::text() const {
    if (magnitude_.empty()) {
        return "0";
    }
    Limbs rest = magnitude_;
    std::string reversed;
    while (!rest.empty()) {
        // rest /= 10, the remainder being the next digit from the right.
        std::uint64_t remainder = 0;
        // Long division from the top limb. The remainder stays below 10, so current is below
        // 10·2^32 and its tenth fits a limb.
        for (std::size_t i = rest.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | rest[i];
            rest[i] = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        reversed += static_cast<char>('0' + remainder);
        // Dropping emptied top limbs is what ends the outer loop. For −120 the digits come out as
        // 0, 2, 1, the minus is appended last, and the reversal puts all in order.
        while (!rest.empty() && rest.back() == 0) {
            rest.pop_back();
        }
    }
    if (negative_) {
        reversed += '-';
    }
    return {reversed.rbegin(), reversed.rend()};
}

void BigInteger::trim() {
    while (!magnitude_.empty() && magnitude_.back() == 0) {
        magnitude_.pop_back();
    }
    if (magnitude_.empty()) {
        negative_ = false;
    }
}

} // namespace vectors::exercises
