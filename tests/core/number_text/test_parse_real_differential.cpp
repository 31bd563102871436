// parseReal against the tests' reference reading of the grammar (support/number_text_reference.h):
// which texts are numbers comes from its walk over the text, and the value from the C library's
// strtold (the extended value, exactly rounded) and strtod (the double, exactly rounded), in
// the "C" locale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "support/number_text_reference.h"

namespace {

using vectors::test::quotedText;
using vectors::test::readReal;
using vectors::test::RealReading;

// Random number texts are built and read twice, by parseReal and by the reference, and the two
// must agree on the outcome, the value and, for refused texts, the message. One seeded engine
// drives every choice, so each text depends on all the draws before it. parseReal takes the
// separator from shared state, which must be set to the one given to the reference before each
// parse. A second test checks the reference alone.
class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    // Uniform over 0 … limit-1. The limit must be at least 1: with 0 the bounds would be 0 and -1,
    // which the distribution does not allow.
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }

    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>('0' + below(10));
        }
        return text;
    }

    std::string digitRun() {
        const int roll = below(100);
        // Of 100 rolls, 15 give an empty run, 40 give 1 to 3 digits, 35 give 4 to 20, 8 give 21 to
        // 40 and 2 give 100 to 499.
        const int count = roll < 15   ? 0
                          : roll < 55 ? 1 + below(3)
                          : roll < 90 ? 4 + below(17)
                          : roll < 98 ? 21 + below(20)
                                      : 100 + below(400);
        std::string run = digits(count);
        if (below(10) == 0) {
            run = std::string(1 + below(4), '0') + run;
        }
        return run;
    }

    std::string exponentPart() {
        static const char* const edges[] = {"308",   "309",  "307",  "324",  "325",  "323",  "4932",
                                            "4933",  "4931", "499",  "500",  "4999", "5000", "0500",
                                            "00001", "999",  "1000", "5119", "330",  "340",  ""};
        std::string text(1, below(2) == 0 ? 'E' : 'e');
        const int sign = below(3);
        text += sign == 0 ? "" : sign == 1 ? "+" : "-";
        // Either half can leave the exponent without digits: the last edge is empty and so is
        // digits(0), so a bare "E" or "E-" occurs too.
        text += below(2) == 0 ? edges[below(static_cast<int>(std::size(edges)))] : digits(below(4));
        return text;
    }

    std::string typed(char separator) {
        std::string text(below(4) == 0 ? 1 + below(2) : 0, ' ');
        const int sign = below(20);
        text += sign < 12 ? "" : sign < 16 ? "-" : sign < 19 ? "+" : "+-";
        text += digitRun();
        const int part = below(20);
        // Of 20 draws, 12 add the separator in force, one adds the other mark and 7 leave the
        // fraction out. Both runs may be empty, which leaves the mark alone.
        if (part < 12) {
            text += separator;
            text += digitRun();
        } else if (part == 12) {
            text += separator == ',' ? '.' : ',';
            text += digitRun();
        }
        if (below(5) < 2) {
            text += exponentPart();
        }
        text += std::string(below(4) == 0 ? 1 + below(2) : 0, ' ');
        if (below(20) == 0) {
            static const char strays[] = " \tx,.E+-9a\xD0";
            // Positions run from 0 to size() inclusive, so the stray may also land at either end.
            // Taking 1 from sizeof keeps the literal's closing NUL out of the draw.
            text.insert(static_cast<std::size_t>(below(static_cast<int>(text.size()) + 1)), 1,
                        strays[below(static_cast<int>(sizeof strays) - 1)]);
        }
        return text;
    }

    // Texts at the borders where a last digit decides: the largest double, the top of the
    // extended range, half the smallest denormal, and long mantissas that round twice.
    std::string border(char separator, bool withLong) {
        const std::string sep(1, separator);
        switch (below(withLong ? 8 : 6)) {
        case 0:
            return "1" + sep + "79769313486231" + digits(3 + below(6)) + "E308";
        case 1:
            return "1" + sep + "189731495357231765" + digits(2 + below(5)) + "E4932";
        case 2:
            return "2" + sep + "4703282292062327" + digits(1 + below(6)) + "E-324";
        case 3:
            return digits(1 + below(3)) + sep + digits(17 + below(8)) + "E" +
                   std::to_string(below(600) - 320);
        case 4:
            // Between the largest double and the least text that overflows once the extended
            // value is rounded again: 1.797693134862315807888…E308.
            return "1" + sep + "797693134862315807" + digits(1 + below(6)) + "E308";
        case 5:
            return "1" + sep + "18973149535723176502" + digits(1 + below(6)) + "E4932";
        // With 4914 digits after the leading 19 there are 4933, and E-4932 brings the value back
        // to about 1.19, although the digits read as a whole number reach about 1.19E4932.
        case 6:
            // About 4933 gathered digits: the extended range bounds the digits themselves.
            return "1189731495357231765" + digits(4910 + below(8)) + "E-4932";
        // A fraction of 4901 to 5200 digits with an exponent of -100 to -219 puts the scaling
        // exponent between -5001 and -5419, while the value itself stays a normal double.
        default:
            // Long fractions that move the scaling exponent around -5120.
            return sep + "1" + digits(4900 + below(300)) + "E-" + std::to_string(100 + below(120));
        }
    }

private:
    std::mt19937_64 random_;
};

std::string printable(const std::string& text) {
    if (text.size() > 80) {
        return printable(text.substr(0, 40)) + "…(" + std::to_string(text.size()) + " chars)…" +
               printable(text.substr(text.size() - 30));
    }
    std::string shown;
    for (const char c : text) {
        if (c == '\t') {
            shown += "\\t";
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            char hex[8];
            // The cast keeps the byte in 0 … 255: where char is signed, 0xD0 would otherwise reach
            // the format as a negative int and print as FFFFFFD0.
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            shown += hex;
        } else {
            shown += c;
        }
    }
    return "'" + shown + "'";
}

// What parseReal did: the reference's three outcomes, or a fault it never expects.
enum class Outcome { Number, Invalid, Overflow, OtherFault };

Outcome expectedOutcome(const RealReading& reading) {
    switch (reading.kind) {
    case RealReading::Number:
        return Outcome::Number;
    case RealReading::Overflow:
        return Outcome::Overflow;
    case RealReading::Invalid:
        break;
    }
    return Outcome::Invalid;
}

std::string describe(Outcome outcome, double value) {
    switch (outcome) {
    case Outcome::Invalid:
        return "ConversionError";
    case Outcome::Overflow:
        return "FloatFault Overflow";
    case Outcome::OtherFault:
        return "another FloatFault";
    case Outcome::Number:
        break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// == takes 0 and -0 for equal, so the signs are compared as well: a text such as -0 has to keep
// its sign.
bool sameDouble(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

TEST(ParseRealDifferential, AgreesWithTheGrammarAndTheCLibrary) {
    TextMaker maker(19790401);
    int mismatches = 0;
    int checked = 0;
    int valid = 0;
    for (int i = 0; i < 240000; ++i) {
        const char separator = i % 2 == 0 ? ',' : '.';
        // This makes 600 border texts that may be long, 24000 short ones and 215400 typed ones.
        // Since i picks the separator too, the multiples of 400 take the comma and the numbers
        // ending in 1 the period.
        const std::string text = i % 400 == 0  ? maker.border(separator, true)
                                 : i % 10 == 1 ? maker.border(separator, false)
                                               : maker.typed(separator);
        vectors::setDecimalSeparator(separator);
        const RealReading expected = readReal(text, separator);
        const Outcome expectedKind = expectedOutcome(expected);
        Outcome outcome = Outcome::Number;
        double value = 0;
        try {
            value = vectors::parseReal(text);
        } catch (const vectors::ConversionError& error) {
            outcome = Outcome::Invalid;
            // The message is checked whether or not refusing was right, and a wrong one counts on
            // its own, outside the limit of 20 reports below.
            if (std::string(error.what()) !=
                quotedText(text) + " is not a valid floating point value") {
                ++mismatches;
                ADD_FAILURE() << printable(text) << ": message " << error.what();
            }
        } catch (const vectors::FloatFault& fault) {
            outcome = fault.kind() == vectors::FloatFaultKind::Overflow ? Outcome::Overflow
                                                                        : Outcome::OtherFault;
        }
        ++checked;
        valid += expectedKind == Outcome::Number;
        // Two doubles are accepted, the one rounded through the extended value and the one rounded
        // directly. They matter only when both sides call the text a number.
        const bool agrees = outcome == expectedKind && (outcome != Outcome::Number ||
                                                        sameDouble(value, expected.viaExtended) ||
                                                        sameDouble(value, expected.nearest));
        // The count grows only on a disagreement, and it goes on past 20, where the reports stop,
        // so the final check still sees the full number.
        if (!agrees && ++mismatches <= 20) {
            ADD_FAILURE() << printable(text) << " with separator '" << separator
                          << "': parseReal gave " << describe(outcome, value) << ", expected "
                          << describe(expectedKind, expected.viaExtended)
                          << (expectedKind == Outcome::Number
                                  ? " or " + describe(expectedKind, expected.nearest)
                                  : "");
        }
    }
    vectors::setDecimalSeparator('.');
    EXPECT_EQ(mismatches, 0) << "of " << checked << " texts, " << valid << " of them numbers";
    // The generator must keep both sides of the grammar well represented.
    EXPECT_GT(valid, checked / 4);
    // For 240000 texts the two bounds are 60000 and 216000 numbers.
    EXPECT_LT(valid, checked * 9 / 10);
}

// The two accepted doubles must really be neighbours: a reference that allowed more would let
// a wrong last digit through.
TEST(ParseRealDifferential, AcceptedDoublesAreNeighbours) {
    TextMaker maker(7);
    for (int i = 0; i < 20000; ++i) {
        const RealReading expected = readReal(maker.border('.', true), '.');
        if (expected.kind == RealReading::Number &&
            !sameDouble(expected.viaExtended, expected.nearest)) {
            // One step from the nearest double towards the other must land exactly on it.
            EXPECT_TRUE(std::nextafter(expected.nearest, expected.viaExtended) ==
                        expected.viaExtended);
        }
    }
}

} // namespace
