/*
 * Turns real numbers into the short texts that the picture's captions show. A value is usually
 * reduced to a sign, whole digits and a power of ten, which decimalText then lays out; a stored
 * result whose full text is already short keeps that text. Squared lengths travel as whole
 * numbers, which lets a root be written exactly beside its rounded value. Nothing is kept between
 * calls.
 */
#include "space_picture/figure_numbers.h"

#include <cmath>
#include <limits>

#include "number_text/number_text.h"

namespace vectors {

std::string decimalText(bool negative, std::uint64_t digits, int exponent) {
    if (digits == 0) {
        return "0";
    }
    // Trailing zeros move into the exponent, so (1200, -2) becomes (12, 0). Zero has to return
    // above, since this loop would never end on it.
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    const std::string shown = std::to_string(digits);
    const int count = static_cast<int>(shown.size());
    // The decimal exponent E with 10^(E-1) <= value < 10^E, as formatReal counts it.
    const int magnitude = exponent + count;
    const char separator = decimalSeparator();
    std::string text = negative ? "-" : "";
    // For (831, -2) the count is 3 and the magnitude 1, so one digit stands before the separator:
    // 8,31.
    if (magnitude >= 1 && magnitude <= 15) {
        if (exponent >= 0) {
            text += shown;
            text.append(static_cast<std::size_t>(exponent), '0');
        } else {
            const auto whole = static_cast<std::size_t>(magnitude);
            text += shown.substr(0, whole);
            text += separator;
            text += shown.substr(whole);
        }
    } else if (magnitude >= -3 && magnitude <= 0) {
        // (5, -3) has magnitude -2, so two zeros follow the separator: 0,005.
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-magnitude), '0');
        text += shown;
    } else {
        text += shown[0];
        if (count > 1) {
            text += separator;
            text += shown.substr(1);
        }
        text += 'E';
        text += std::to_string(magnitude - 1);
    }
    return text;
}

namespace {

// The value rounded for a caption, as digits × 10^exponent.
struct Rounded {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;

    Extended value() const {
        const Extended magnitude = static_cast<Extended>(digits) * std::pow(10.0L, exponent);
        return negative ? -magnitude : magnitude;
    }
    std::string text() const { return decimalText(negative, digits, exponent); }
};

Rounded rounded(Extended value) {
    Rounded result;
    result.negative = value < 0;
    const Extended magnitude = std::fabs(value);
    if (magnitude == 0) {
        return result;
    }
    if (magnitude >= 0.01L && magnitude < 1e6L) {
        // Whole hundredths: 8.306 becomes 831 with exponent -2. A value just below the limit may
        // round up to 100000000, which decimalText still prints as 1000000.
        result.digits = static_cast<std::uint64_t>(std::round(magnitude * 100));
        result.exponent = -2;
        return result;
    }
    // Three significant digits; the logarithm may miss the decade by one near a power of ten.
    int exponent = static_cast<int>(std::floor(std::log10(magnitude))) - 2;
    Extended digits = std::round(magnitude / std::pow(10.0L, exponent));
    // Rounding can also add a digit: 9996000 gives 999.6, then 1000, so it is scaled again by 10^5
    // and ends as 100 × 10^5.
    if (digits >= 1000) {
        ++exponent;
        digits = std::round(magnitude / std::pow(10.0L, exponent));
    } else if (digits < 100) {
        --exponent;
        digits = std::round(magnitude / std::pow(10.0L, exponent));
    }
    result.digits = static_cast<std::uint64_t>(digits);
    result.exponent = exponent;
    return result;
}

} // namespace

std::string roundedText(Extended value) {
    if (!std::isfinite(value)) {
        return "?";
    }
    return rounded(value).text();
}

std::string computedValueText(Extended value) {
    if (!std::isfinite(value)) {
        return "?";
    }
    const Rounded shown = rounded(value);
    constexpr Extended tolerance = 64 * std::numeric_limits<Extended>::epsilon();
    // The comparison is relative because the shown value is rebuilt through pow and may differ in
    // its last bits. For zero both sides are 0, which counts as exact.
    const bool exact = std::fabs(shown.value() - value) <= tolerance * std::fabs(value);
    return (exact ? "= " : "≈ ") + shown.text();
}

std::string storedValueText(double value) {
    if (!std::isfinite(value)) {
        return "?";
    }
    const std::string text = formatReal(value);
    // The limit counts the sign and the separator too, so -1234,56 just fits.
    if (text.size() <= 8) {
        return "= " + text;
    }
    return "≈ " + roundedText(value);
}

std::optional<std::uint64_t> wholeSquaredLength(Extended x, Extended y, Extended z) {
    constexpr Extended limit = 2147483648.0L; // 2^31
    std::uint64_t sum = 0;
    for (const Extended c : {x, y, z}) {
        // The negated comparison also rejects a NaN. Three squares of at most 2^62 each stay below
        // 2^64, so the sum cannot wrap.
        if (!(std::fabs(c) <= limit) || c != std::floor(c)) {
            return std::nullopt;
        }
        const auto whole = static_cast<std::uint64_t>(std::fabs(c));
        sum += whole * whole;
    }
    return sum;
}

std::string rootValueText(std::uint64_t squared, unsigned divisor) {
    const auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<Extended>(squared)));
    const Extended value = std::sqrt(static_cast<Extended>(squared)) / divisor;
    // 25 has the root 5, so with divisor 2 only the value 2,5 is shown. 69 truncates to 8, and 64
    // is not 69, so the root sign is kept.
    if (root * root == squared || squared >= 1000000) {
        return computedValueText(value);
    }
    std::string text = "= √" + std::to_string(squared);
    if (divisor != 1) {
        text += "/" + std::to_string(divisor);
    }
    return text + " " + computedValueText(value);
}

} // namespace vectors
