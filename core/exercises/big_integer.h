#pragma once
// Whole numbers of any size, for checking a typed answer exactly: a student may type as many
// digits as the field takes («8,3066238629180748525842627449075»), and whether that lies within
// half a unit of the right answer is decided on its exact value. Only what the checks need:
// sums, differences, products, comparison. Private to the core.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vectors::exercises {

class BigInteger {
public:
    BigInteger() = default;         // zero
    BigInteger(std::int64_t value); // NOLINT(google-explicit-constructor): a whole number is one

    // The number a run of ASCII decimal digits writes (leading zeros allowed; "" is zero).
    static BigInteger fromDigits(std::string_view digits);
    static BigInteger powerOfTen(std::size_t exponent);

    friend BigInteger operator+(const BigInteger& left, const BigInteger& right);
    friend BigInteger operator-(const BigInteger& left, const BigInteger& right);
    friend BigInteger operator*(const BigInteger& left, const BigInteger& right);
    BigInteger operator-() const;

    // -1, 0 or 1.
    int sign() const noexcept;
    friend bool operator==(const BigInteger&, const BigInteger&) = default;
    friend std::strong_ordering operator<=>(const BigInteger& left, const BigInteger& right);

    // In decimal, for the messages of tests.
    std::string text() const;

private:
    void trim();

    bool negative_ = false;
    std::vector<std::uint32_t> magnitude_; // little-endian limbs, no leading zero limb; empty: 0
};

} // namespace vectors::exercises
