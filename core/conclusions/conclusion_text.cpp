/*
 * Turns extended values and exact squares into the text of a conclusion. A number passes through
 * writtenValue or writtenRoot, which return a Written: the text, the value and the flags saying
 * how the text relates to it. sentenceAbout then reads those flags to choose between the verb and
 * «≈» and to add the remark on size. scaledText takes over where the nearest double would be
 * infinite or would lose a tiny value.
 */
#include "conclusions/conclusion_text.h"

#include <cmath>
#include <limits>

#include "number_text/number_text.h"

namespace vectors::conclusions {

namespace {

// ±d,dddddddddddddd·10^k in formatReal's exponent form, from the extended value.
std::string scaledText(Extended value) {
    const Extended magnitude = std::fabs(value);
    auto exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    Extended mantissa = magnitude / std::pow(Extended{10}, exponent);
    // The logarithm may round across a power of ten and leave the mantissa just outside [1, 10);
    // one step either way brings it back.
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    } else if (mantissa < 1) {
        mantissa *= 10;
        --exponent;
    }
    // Fifteen significant digits, as formatReal writes, without rounding up to «10».
    mantissa = std::round(mantissa * 1e14L) / 1e14L;
    // The rounding can itself reach ten: 9.999999999999999 becomes 10, written as 1 with the
    // exponent one higher.
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    const std::string sign = value < 0 ? "-" : "";
    return sign + formatReal(static_cast<double>(mantissa)) + "E" + std::to_string(exponent);
}

// A whole number's square root when it has one.
std::uint64_t wholeRoot(std::uint64_t square) {
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<Extended>(square)));
    // The rounded root is only a starting guess; the two loops settle on the largest root whose
    // square does not exceed the argument, 8 for 69.
    while (root * root > square) {
        --root;
    }
    while ((root + 1) * (root + 1) <= square) {
        ++root;
    }
    return root;
}

} // namespace

Written writtenValue(Extended value) {
    Written written;
    written.value = value;
    if (value == 0) {
        written.text = "0";
        return written;
    }
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) {
        written.text = scaledText(value);
        written.approximate = true;
        written.beyond = true;
    } else if (std::fabs(rounded) < std::numeric_limits<double>::min() &&
               static_cast<Extended>(rounded) != value) {
        // 1e-400 rounds to the double 0 and so comes here, while a denormal that a double holds
        // exactly is written plainly below.
        written.text = scaledText(value);
        written.approximate = true;
    } else {
        written.text = formatReal(rounded);
    }
    return written;
}

std::optional<std::uint64_t> wholeSquare(const ExactNumber& square) {
    constexpr std::uint64_t wholeLimit = 999999999999999; // below 10^15: written without exponent
    return square.wholeUpTo(wholeLimit);
}

Written writtenRoot(const ExactNumber& square) {
    if (const auto whole = wholeSquare(square)) {
        const std::uint64_t root = wholeRoot(*whole);
        // 25 gives the root 5 and the text «5»; 69 gives 8, and since 64 is not 69 it goes on to
        // the radical form.
        if (root * root == *whole) {
            return writtenValue(static_cast<Extended>(root));
        }
        const Extended value = std::sqrt(static_cast<Extended>(*whole));
        Written written;
        written.value = value;
        written.radical = "√" + formatReal(static_cast<double>(*whole));
        written.text = written.radical + " ≈ " + hundredthsText(value);
        return written;
    }
    // Fractions and squares from 10^15 up end here without a radical: 0.25 gives 0.5.
    return writtenValue(std::sqrt(square.toExtended()));
}

std::string factorText(double value) {
    const std::string text = formatReal(value);
    return value < 0 ? "(" + text + ")" : text;
}

std::string hundredthsText(Extended value) {
    // √69 = 8.3066… becomes 830.66, then 831, then 8.31.
    return formatReal(static_cast<double>(std::round(value * 100) / 100));
}

std::string angleText(Extended degrees) {
    return hundredthsText(degrees) + "°";
}

std::string beyondTheDoubles() {
    return "больше наибольшего числа, которое хранит программа (" +
           formatReal(std::numeric_limits<double>::max()) + ")";
}

std::string sentenceAbout(std::string_view subject, std::string_view verb, const Written& value) {
    std::string sentence(subject);
    if (value.approximate) {
        sentence += " ≈ ";
    } else {
        sentence += " ";
        sentence += verb;
        sentence += " ";
    }
    sentence += value.text;
    if (value.beyond) {
        sentence += ": это " + beyondTheDoubles();
    }
    return sentence + ".";
}

} // namespace vectors::conclusions
