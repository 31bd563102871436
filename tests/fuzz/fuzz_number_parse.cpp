// parseReal and parseInteger on any bytes. The first byte picks the decimal separator (bit 1
// set: the period, as in «.»; clear: the comma, as in «,»), the rest is the field text. Each
// parser may only return a value or raise one of the system's own failures, and what it does
// must agree with the reference reading of the grammar: the same texts are numbers, a real
// gives one of the doubles the reference allows (never an infinity or NaN), the messages are
// the system's own with the whole text quoted.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "arithmetic/float_fault.h"
#include "fuzz_check.h"
#include "number_text/number_text.h"
#include "support/number_text_reference.h"

namespace {

using namespace vectors;
using namespace vectors::test;

bool sameBits(double a, double b) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

std::string about(std::string_view text, char separator) {
    return "«" + shown(text) + "» with the separator «" + std::string(1, separator) + "»";
}

void checkReal(std::string_view text, char separator) {
    const RealReading expected = readReal(text, separator);
    try {
        const double value = parseReal(text);
        if (expected.kind != RealReading::Number) {
            finding("parseReal read " + about(text, separator) + " as a number");
        }
        if (!std::isfinite(value)) {
            finding("parseReal gave a value that is not finite for " + about(text, separator));
        }
        // Bits, so that -0 and 0 count as different.
        if (!sameBits(value, expected.nearest) && !sameBits(value, expected.viaExtended)) {
            char numbers[160];
            std::snprintf(numbers, sizeof numbers, "%a, expected %a or %a", value, expected.nearest,
                          expected.viaExtended);
            finding("parseReal of " + about(text, separator) + " gave " + numbers);
        }
    } catch (const ConversionError& error) {
        if (expected.kind != RealReading::Invalid) {
            finding("parseReal rejected " + about(text, separator));
        }
        const std::string message = quotedText(text) + " is not a valid floating point value";
        if (error.what() != message) {
            finding("parseReal's message for " + about(text, separator) + ": «" +
                    shown(error.what()) + "»");
        }
    } catch (const FloatFault& fault) {
        if (expected.kind != RealReading::Overflow || fault.kind() != FloatFaultKind::Overflow ||
            std::string(fault.what()) != "Floating point overflow") {
            finding("parseReal raised «" + std::string(fault.what()) + "» for " +
                    about(text, separator));
        }
    }
}

void checkInteger(std::string_view text) {
    const auto expected = readInteger(text);
    try {
        const std::int32_t value = parseInteger(text);
        if (!expected || *expected != value) {
            finding("parseInteger read «" + shown(text) + "» as " + std::to_string(value));
        }
    } catch (const ConversionError& error) {
        if (expected) {
            finding("parseInteger rejected «" + shown(text) + "»");
        }
        const std::string message = quotedText(text) + " is not a valid integer value";
        if (error.what() != message) {
            finding("parseInteger's message for «" + shown(text) + "»: «" + shown(error.what()) +
                    "»");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = (data[0] & 2) != 0 ? '.' : ',';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    setDecimalSeparator(separator);
    // Only the system's own failures may leave the parsers; the checks above catch those, so
    // anything else reaches here and is a finding.
    try {
        checkReal(text, separator);
        checkInteger(text);
    } catch (const std::exception& failure) {
        finding("a foreign failure left a parser for «" + shown(text) + "»: " + failure.what());
    }
    return 0;
}
