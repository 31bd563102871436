#pragma once
// Number text: every number read from an entry field or written into a result field, a report
// or a plot label passes through these conversions. They use no C library locale (printf,
// strtod, iostreams): the windows set the process locale from the desktop, and the only
// setting that matters here is the decimal separator below.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vectors {

// A text that is not a number of the required kind. The message quotes the text as given, with
// each NUL character written as \0 so that the message, a C string, hides nothing.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one setting: the decimal separator that parseReal accepts and formatReal writes.
// "." until the program sets it from the desktop's regional settings.
char decimalSeparator() noexcept;
void setDecimalSeparator(char separator) noexcept;

// Reads a field text as a double. Raises ConversionError ("'%s' is not a valid floating point
// value") for a text that is not a number, and FloatFault(Overflow) for a number within the
// extended range but beyond the largest double.
double parseReal(std::string_view text);

// Reads a field text as a 32-bit whole number, decimal or hexadecimal ($1F, 0x1F, x1F).
// Raises ConversionError ("'%s' is not a valid integer value").
std::int32_t parseInteger(std::string_view text);

// Writes a double in the general format: at most 15 significant digits, the exponent form
// outside 0.0001 <= |v| < 10^15, the current decimal separator.
std::string formatReal(double value);

} // namespace vectors
