/*
 * Checks, mostly with tables of rows, how the number routines read and write text: reals with a
 * switchable decimal separator, 32-bit integers in decimal and hexadecimal, and the failures
 * raised for bad input. A row goes from its table to a helper or loop, which names it in the
 * trace, calls the parser or formatter and compares the outcome. The separator is state that
 * outlives a call, so tests that need the comma run on a fixture that sets it and puts the period
 * back. The rounding border search and the check of the powers of ten also lean on the C library's
 * conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "number_text/number_text_powers.h"

namespace {

using vectors::ConversionError;
using vectors::FloatFault;
using vectors::FloatFaultKind;
using vectors::formatReal;
using vectors::parseInteger;
using vectors::parseReal;

// Most rows are written with the comma, the separator of Russian regional settings; every
// test leaves the separator as the program starts with it.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override { vectors::setDecimalSeparator(','); }
    // Runs after a failed assertion too, so a test that switches the separator halfway or stops
    // early still hands the period on to the tests without the fixture.
    void TearDown() override { vectors::setDecimalSeparator('.'); }
};

// Gives the representation for comparison, because == on doubles calls 0.0 and -0.0 equal and
// would let a lost sign pass.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct RealRow {
    const char* name;
    std::string text;
    double value;
};

// The text serves twice: it is the input, and the expected message is built around it.
struct ErrorRow {
    const char* name;
    std::string text;
};

struct FormatRow {
    const char* name;
    double value;
    const char* text;
};

// The try block sits inside the loop, so a row that raises fails alone and the rows after it are
// still checked.
void expectValues(const std::vector<RealRow>& rows) {
    for (const RealRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const double value = parseReal(row.text);
            // Bit equality also tells negative zero from zero.
            EXPECT_EQ(bitsOf(value), bitsOf(row.value)) << value << " != " << row.value;
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "raised: " << failure.what();
        }
    }
}

// Wants one particular failure with its exact message. The first matching handler wins, so
// ConversionError stands ahead of the general handler, which reports any other standard exception
// as a mismatch.
void expectInvalidReals(const std::vector<ErrorRow>& rows) {
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const double value = parseReal(row.text);
            ADD_FAILURE() << "read as " << value;
        } catch (const ConversionError& error) {
            // The message quotes the text as it was passed in, with its blanks, not the trimmed
            // part that was examined.
            EXPECT_EQ(std::string(error.what()),
                      "'" + row.text + "' is not a valid floating point value");
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "raised another failure: " << failure.what();
        }
    }
}

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

TEST_F(NumberText, ParseRealReadsNumbers) {
    // The long rows follow the scale, which is the written exponent minus the number of fraction
    // digits. A comma, a 1 and 4931 zeros are 4932 fraction digits, so E-187 gives -4932 - 187 =
    // -5119; the gathered digits are 10^4931, and the result is 10^-188. With E-188 the scale is
    // -5120 and zero is expected, although 10^-189 is well within a double's range. In the shorter
    // rows an exponent mark without digits counts as exponent 0, and a lone separator reads as
    // zero.
    expectValues({
        {"1,5 → 1.5", "1,5", 1.5},
        {"-3 → -3", "-3", -3.0},
        {"+3 → 3", "+3", 3.0},
        {"two blanks, 2, one blank → 2", "  2 ", 2.0},
        {",5 → 0.5", ",5", 0.5},
        {"5, → 5", "5,", 5.0},
        {", → 0", ",", 0.0},
        {"0001,2500 → 1.25", "0001,2500", 1.25},
        {"1E3 → 1000", "1E3", 1000.0},
        {"1e3 → 1000", "1e3", 1000.0},
        {"1,5E-2 → 0.015", "1,5E-2", 0.015},
        {"1E → 1", "1E", 1.0},
        {"1e+ → 1", "1e+", 1.0},
        {"2E- → 2", "2E-", 2.0},
        {"2E+ → 2", "2E+", 2.0},
        {"1E blank → 1", "1E ", 1.0},
        {"1E00001 → 10", "1E00001", 10.0},
        {"1E308 → 10^308", "1E308", 1e308},
        {"1E-999 → 0", "1E-999", 0.0},
        {"-0 → negative zero", "-0", -0.0},
        {"-, → negative zero", "-,", -0.0},
        {"-1E-999 → negative zero", "-1E-999", -0.0},
        {"0E4999 → 0", "0E4999", 0.0},
        {"0,1 → 0.1", "0,1", 0.1},
        {"3,14159 → 3.14159", "3,14159", 3.14159},
        {"-7,25e+1 → -72.5", "-7,25e+1", -72.5},
        {"20 digits → rounded", "12345678901234567890", 12345678901234567890.0},
        {"30 digits with fraction", "123456789012345,678901234567890",
         123456789012345.678901234567890},
        {"0,000000000000000000000001 → 1e-24", "0,000000000000000000000001", 1e-24},
        {"4,9E-324 → smallest denormal", "4,9E-324", std::numeric_limits<double>::denorm_min()},
        {"2E-324 → 0", "2E-324", 0.0},
        {"2,2250738585072014E-308 → smallest normal", "2,2250738585072014E-308",
         std::numeric_limits<double>::min()},
        {"1,7976931348623157E308 → largest double", "1,7976931348623157E308",
         std::numeric_limits<double>::max()},
        {"1,7976931348623158078E308 → largest double, just below the overflow",
         "1,7976931348623158078E308", std::numeric_limits<double>::max()},
        {"1000 fraction digits then E1000", "0," + repeated('0', 999) + "5E1000", 5.0},
        {"4933 digits 10…0 then E-4932 → 1", "1" + repeated('0', 4932) + "E-4932", 1.0},
        {"scale -5119 still reaches the value",
         "," + std::string("1") + repeated('0', 4931) + "E-187", 1e-188},
        {"4932 fraction nines → 1: the gathered digits still fit", "," + repeated('9', 4932), 1.0},
        {"scale -5120 gives zero", "," + std::string("1") + repeated('0', 4931) + "E-188", 0.0},
    });
}

TEST_F(NumberText, ParseRealRejectsTexts) {
    // Blanks may surround a number but not stand inside it, and a tab is no blank. The range is
    // checked on the gathered digits before the exponent is applied: a 2 with 4932 zeros and
    // E-4932 would come to 2, yet its digits alone pass the extended limit of about 1.19E4932. The
    // same length starting with 1 stays below that limit and is read.
    expectInvalidReals({
        {"1.5 with the comma separator", "1.5"},
        {"empty text", ""},
        {"blanks only", "   "},
        {"1 000", "1 000"},
        {"- 1", "- 1"},
        {"1,2,3", "1,2,3"},
        {"1E5000: the last 0 is left over", "1E5000"},
        {"1E4933", "1E4933"},
        {"1,2E4932: beyond the extended range", "1,2E4932"},
        {"tab before 1", "\t1"},
        {"1 then tab", "1\t"},
        {"-", "-"},
        {"+", "+"},
        {"E5", "E5"},
        {"+-5", "+-5"},
        {"--5", "--5"},
        {"1 E5", "1 E5"},
        {"1E 5", "1E 5"},
        {"1E+-5", "1E+-5"},
        {"1E5,5", "1E5,5"},
        {"1x", "1x"},
        {"0x10", "0x10"},
        {"1, 5", "1, 5"},
        {"non-ASCII letter", "1\xD0\xB5"},
        {"1,18973149535723176506E4932: just beyond the extended range",
         "1,18973149535723176506E4932"},
        {"4933 digits 20…0: the gathered digits exceed the extended range",
         "2" + repeated('0', 4932) + "E-4932"},
        {"4933 fraction twos: the gathered digits exceed the extended range",
         "," + repeated('2', 4933)},
        {"blanks kept in the message", "  1.5 "},
    });
}

// Separates two failures: a number beyond the extended range is an invalid text, while one that
// fits there but not in a double is an overflow. So 1,1E4932 belongs here and 1,2E4932 belongs to
// the rejected texts.
TEST_F(NumberText, ParseRealOverflowsBeyondTheLargestDouble) {
    // The last row shows two roundings in a row. The halfway point above the largest double is
    // about 1,79769313486231580794E308, and the row's number lies just below it. The extended
    // format has no value closer than the halfway point itself, and the step to double then rounds
    // that tie upwards, out of range. With a final 8 instead of 9 the extended value stays below
    // the tie and the largest double results.
    const std::vector<ErrorRow> rows = {
        {"1E999", "1E999"},
        {"1E4932", "1E4932"},
        {"1,1E4932", "1,1E4932"},
        {"1,8E308", "1,8E308"},
        {"-1,8E308", "-1,8E308"},
        {"400 nines", repeated('9', 400)},
        {"1,18973149535723176505E4932: just inside the extended range",
         "1,18973149535723176505E4932"},
        {"1,7976931348623158079E308: the extended value rounds past the largest double",
         "1,7976931348623158079E308"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const double value = parseReal(row.text);
            ADD_FAILURE() << "read as " << value;
        } catch (const FloatFault& fault) {
            EXPECT_EQ(fault.kind(), FloatFaultKind::Overflow);
            // what() returns a C string, so the characters are compared here; EXPECT_EQ would
            // compare two pointers.
            EXPECT_STREQ(fault.what(), "Floating point overflow");
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "raised another failure: " << failure.what();
        }
    }
}

// Switches the separator between calls to show that each parse goes by the current setting, and
// that the other sign is then refused rather than taken as an alternative.
TEST_F(NumberText, ParseRealFollowsTheSeparatorOfTheMoment) {
    vectors::setDecimalSeparator('.');
    expectValues({{"1.5 → 1.5", "1.5", 1.5}, {".5 → 0.5", ".5", 0.5}, {". → 0", ".", 0.0}});
    expectInvalidReals({{"1,5 with the period separator", "1,5"}});
    vectors::setDecimalSeparator(',');
    expectValues({{"1,5 → 1.5 again", "1,5", 1.5}});
}

struct IntegerRow {
    const char* name;
    std::string text;
    std::int32_t value;
};

// Needs no fixture, as integers have no separator. Hexadecimal digits fill the 32 bits directly
// and the sign is applied afterwards: $FFFFFFFF is -1, so -$FFFFFFFF is 1. Decimal digits are held
// to the signed range instead, where -2147483648 is accepted but 2147483648 is not. Leading zeros
// do not count towards the length in either base.
TEST(ParseInteger, ReadsDecimalAndHexadecimal) {
    const std::vector<IntegerRow> rows = {
        {"42", "42", 42},
        {"blank, 42", " 42", 42},
        {"-5", "-5", -5},
        {"+5", "+5", 5},
        {"$1F", "$1F", 31},
        {"0x1F", "0x1F", 31},
        {"0X1f", "0X1f", 31},
        {"x1f", "x1f", 31},
        {"X1F", "X1F", 31},
        {"$FFFFFFFF → -1", "$FFFFFFFF", -1},
        {"$80000000 → the least integer", "$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$000000001 → leading zeros allowed", "$000000001", 1},
        {"-$10 → -16", "-$10", -16},
        {"-$FFFFFFFF → 1", "-$FFFFFFFF", 1},
        {"2147483647", "2147483647", 2147483647},
        {"-2147483648", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"000000000002147483647", "000000000002147483647", 2147483647},
        {"70000", "70000", 70000},
        {"0", "0", 0},
        {"-0", "-0", 0},
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            EXPECT_EQ(parseInteger(row.text), row.value);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "raised: " << failure.what();
        }
    }
}

// Blanks are allowed only in front here, so the trailing blank that parseReal accepts is an error.
// $100000000 needs a 33rd bit and is refused rather than cut down to 0.
TEST(ParseInteger, RejectsTexts) {
    const std::vector<ErrorRow> rows = {
        {"42 with a trailing blank", "42 "},
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"99999999999999999999", "99999999999999999999"},
        {"$100000000", "$100000000"},
        {"0x", "0x"},
        {"$", "$"},
        {"x", "x"},
        {"+-5", "+-5"},
        {"- 5", "- 5"},
        {"2,5", "2,5"},
        {"2.5", "2.5"},
        {"1E3", "1E3"},
        {"empty text", ""},
        {"blanks only", "  "},
        {"-", "-"},
        {"$1G", "$1G"},
        {"00x1: the hexadecimal prefix comes first", "00x1"},
        {"tab before 1", "\t1"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const std::int32_t value = parseInteger(row.text);
            ADD_FAILURE() << "read as " << value;
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + row.text + "' is not a valid integer value");
        }
    }
}

// A message travels as a C string (what()), so a NUL in the quoted text would end it there and
// hide the rest; each NUL is quoted as the mark \0 (a backslash and a zero) and nothing else
// changes.
TEST_F(NumberText, ConversionMessagesQuoteTheWholeText) {
    using namespace std::string_literals;
    struct MessageRow {
        const char* name;
        std::string text;
        std::string quoted;
    };
    // The s suffix keeps the length, so the texts hold their NULs; a plain literal would end at
    // the first one when made into a string. The first text is written in two pieces because \05
    // in one piece would be read as a single octal escape.
    const std::vector<MessageRow> rows = {
        {"NUL inside", "1\0" "5"s, "1\\05"},
        {"NUL alone", "\0"s, "\\0"},
        {"NULs leading and trailing, blanks kept", "\0 7 \0\0"s, "\\0 7 \\0\\0"},
    };
    // Both parsers get the same text, since each builds its own message and has to mark the NULs
    // in it.
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            parseReal(row.text);
            ADD_FAILURE() << "parseReal read it";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + row.quoted + "' is not a valid floating point value");
        }
        try {
            parseInteger(row.text);
            ADD_FAILURE() << "parseInteger read it";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + row.quoted + "' is not a valid integer value");
        }
    }
}

// The comparison is by content, as the left side is a std::string. The expected texts hold the
// separator the calling test has set, so a row is valid only under that setting.
void expectTexts(const std::vector<FormatRow>& rows) {
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatReal(row.value), row.text);
    }
}

TEST_F(NumberText, FormatRealWritesTheGeneralFormat) {
    // The value is rounded to 18 digits, then to 15, and trailing zeros are dropped. The square
    // root of 2 gives 141421356237309 followed by 515, so it rounds up to 141421356237310 and is
    // written 1,4142135623731. For 0.1 + 0.2 the digits after the 15th are 044, which leaves a
    // plain 0,3. The layout is chosen after the rounding, which is why 999999999999999.5 is
    // written as 1E15 and not as sixteen digits.
    expectTexts({
        {"0", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"1", 1.0, "1"},
        {"-2.5", -2.5, "-2,5"},
        {"0.1", 0.1, "0,1"},
        {"1/3", 1.0 / 3.0, "0,333333333333333"},
        {"2/3", 2.0 / 3.0, "0,666666666666667"},
        {"100000", 100000.0, "100000"},
        {"10^15 - 1 written in full", 999999999999999.0, "999999999999999"},
        {"10^15 in the exponent form", 1e15, "1E15"},
        {"10^16", 1e16, "1E16"},
        {"0.0001 written in full", 0.0001, "0,0001"},
        {"0.00012345", 0.00012345, "0,00012345"},
        {"0.00001 in the exponent form", 0.00001, "1E-5"},
        {"-0.000015", -0.000015, "-1,5E-5"},
        {"123456789012345678", 123456789012345678.0, "1,23456789012346E17"},
        {"0.1 + 0.2", 0.1 + 0.2, "0,3"},
        {"square root of 2", std::sqrt(2.0), "1,4142135623731"},
        {"10^100", 1e100, "1E100"},
        {"largest double", std::numeric_limits<double>::max(), "1,79769313486232E308"},
        {"smallest denormal", std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {"smallest normal", std::numeric_limits<double>::min(), "2,2250738585072E-308"},
        {"-1e-300", -1e-300, "-1E-300"},
        {"123.456", 123.456, "123,456"},
        {"1234567.5", 1234567.5, "1234567,5"},
        {"999999999999999.5 rounds to 10^15", 999999999999999.5, "1E15"},
        {"0.99999999999999995 rounds to 1", 0.99999999999999995, "1"},
        {"0.000099999999999999995 rounds to 0.0001", 0.000099999999999999995, "0,0001"},
        {"0.00009999999999999 stays in the exponent form", 0.00009999999999999,
         "9,999999999999E-5"},
        {"1e21", 1e21, "1E21"},
        {"-123456789012345", -123456789012345.0, "-123456789012345"},
        {"1234567890123456 rounds at the 15th digit", 1234567890123456.0, "1,23456789012346E15"},
        {"0.001234", 0.001234, "0,001234"},
        {"2^-20", std::ldexp(1.0, -20), "9,5367431640625E-7"},
    });
}

// The exact decimal digits of a double, from glibc's exactly rounded conversion.
std::string exactDigits(double value, int count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, value);
    std::string digits;
    // Stops at the e, so the digits of the exponent are not taken for digits of the number; the
    // sign and the point are skipped.
    for (const char* p = buffer; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
        }
    }
    return digits;
}

// Describes a search, not a fixed value: the double under test is found by walking up from start
// until its digits match tail.
struct BorderRow {
    const char* name;
    const char* start;
    int exactCount; // the digits after the 15th are read from this many exact digits
    const char* tail;
    const char* text;
};

// The second rounding looks at digits 16 to 18 of the exactly rounded 18 digits: 499 keeps
// the 15 digits, 500 rounds them up. Each row's double is the first one from `start` upwards
// whose exact digits after the 15th begin with `tail`; 4994… and 4995… lie within half a unit
// of the 18th digit below and above the border.
TEST_F(NumberText, FormatRealRoundsAtThe499To500Border) {
    // In the first row the digits are 123456789012360 then 499: they are kept, and the final zero
    // falls away in the text. In the second they are 123456789012358 then 500, which gives 359 at
    // the end. The tails of four digits are read from 21 digits, because 18 would already have
    // rounded them: 4995… turns into 500 at the 18th digit and goes up, although the exact value
    // is below the half.
    const std::vector<BorderRow> rows = {
        {"0.1234567890123455, digits 16–18 499 → down", "0.1234567890123455", 18, "499",
         "0,12345678901236"},
        {"0.1234567890123455, digits 16–18 500 → up", "0.1234567890123455", 18, "500",
         "0,123456789012359"},
        {"0.1234567890123455, digits 16–18 501 → up", "0.1234567890123455", 18, "501",
         "0,123456789012358"},
        {"0.1234567890123455, digits 16–19 4994… → down", "0.1234567890123455", 21, "4994",
         "0,123456789012394"},
        {"0.1234567890123455, digits 16–19 4995… → up", "0.1234567890123455", 21, "4995",
         "0,123456789012499"},
        {"1.234567890123455e-300, digits 16–18 499 → down", "1.234567890123455e-300", 18, "499",
         "1,23456789012347E-300"},
        {"1.234567890123455e-300, digits 16–18 500 → up", "1.234567890123455e-300", 18, "500",
         "1,23456789012351E-300"},
        {"1.234567890123455e-300, digits 16–18 501 → up", "1.234567890123455e-300", 18, "501",
         "1,23456789012354E-300"},
        {"1.234567890123455e-300, digits 16–19 4994… → down", "1.234567890123455e-300", 21, "4994",
         "1,234567890124E-300"},
        {"1.234567890123455e-300, digits 16–19 4995… → up", "1.234567890123455e-300", 21, "4995",
         "1,23456789012454E-300"},
        {"9.87654321098765e250, digits 16–18 499 → down", "9.87654321098765e250", 18, "499",
         "9,87654321099302E250"},
        {"9.87654321098765e250, digits 16–18 500 → up", "9.87654321098765e250", 18, "500",
         "9,87654321098815E250"},
        {"9.87654321098765e250, digits 16–18 501 → up", "9.87654321098765e250", 18, "501",
         "9,8765432109907E250"},
        {"9.87654321098765e250, digits 16–19 4994… → down", "9.87654321098765e250", 21, "4994",
         "9,87654321099812E250"},
        {"9.87654321098765e250, digits 16–19 4995… → up", "9.87654321098765e250", 21, "4995",
         "9,87654321099864E250"},
        {"0.0001234567890123455, digits 16–18 499 → down", "0.0001234567890123455", 18, "499",
         "0,000123456789012351"},
        {"0.0001234567890123455, digits 16–18 500 → up", "0.0001234567890123455", 18, "500",
         "0,000123456789012371"},
        {"0.0001234567890123455, digits 16–18 501 → up", "0.0001234567890123455", 18, "501",
         "0,000123456789012362"},
        {"0.0001234567890123455, digits 16–19 4994… → down", "0.0001234567890123455", 21, "4994",
         "0,00012345678901283"},
        {"0.0001234567890123455, digits 16–19 4995… → up", "0.0001234567890123455", 21, "4995",
         "0,000123456789012371"},
        {"4.94065645841247e-320, digits 16–18 499 → down", "4.94065645841247e-320", 18, "499",
         "6,07799557513901E-320"},
        {"4.94065645841247e-320, digits 16–18 500 → up", "4.94065645841247e-320", 18, "500",
         "5,00389686108015E-320"},
        {"4.94065645841247e-320, digits 16–18 501 → up", "4.94065645841247e-320", 18, "501",
         "5,53896995552622E-320"},
        {"4.94065645841247e-320, digits 16–19 4994… → down", "4.94065645841247e-320", 21, "4994",
         "1,00156987724937E-319"},
        {"4.94065645841247e-320, digits 16–19 4995… → up", "4.94065645841247e-320", 21, "4995",
         "8,7573135725361E-320"},
        {"5.555555555555555e20, digits 16–18 499 → down", "5.555555555555555e20", 18, "499",
         "5,555555555556E20"},
        {"5.555555555555555e20, digits 16–18 500 → up", "5.555555555555555e20", 18, "500",
         "5,5555555555557E20"},
        {"5.555555555555555e20, digits 16–18 501 → up", "5.555555555555555e20", 18, "501",
         "5,55555555555597E20"},
        {"5.555555555555555e20, digits 16–19 4994… → down", "5.555555555555555e20", 21, "4994",
         "5,5555555555594E20"},
        {"5.555555555555555e20, digits 16–19 4995… → up", "5.555555555555555e20", 21, "4995",
         "5,55555555555628E20"},
    };
    for (const BorderRow& row : rows) {
        SCOPED_TRACE(row.name);
        double value = std::strtod(row.start, nullptr);
        const std::string tail = row.tail;
        int steps = 0;
        // Index 15 is the 16th digit. Each pass moves to the very next double, so no candidate is
        // skipped and the first match is the one the expected text was written for.
        while (exactDigits(value, row.exactCount).compare(15, tail.size(), tail) != 0) {
            value = std::nextafter(value, std::numeric_limits<double>::infinity());
            // Bounds the walk, so a tail that does not turn up ends the test with a failure
            // instead of running on.
            ASSERT_LT(++steps, 100000);
        }
        // The 21 digits are printed on a failure, as the row itself does not show which double the
        // walk reached.
        EXPECT_EQ(formatReal(value), row.text) << exactDigits(value, 21);
    }
}

// Rebuilds each table entry as mantissa times 2^exponent and compares it with strtold's reading of
// the same power. The comparison is exact only where long double holds the whole mantissa; ldexp
// then changes just the binary exponent and adds no rounding.
TEST(PowersOfTen, AreTheNearestExtendedValues) {
    // Both ends of the table's range are included.
    for (int k = vectors::detail::powerOfTenMin; k <= vectors::detail::powerOfTenMax; ++k) {
        SCOPED_TRACE(k);
        const vectors::detail::PowerOfTenBits power = vectors::detail::powerOfTenAsBits(k);
        const long double nearest = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
        EXPECT_EQ(std::ldexp(static_cast<long double>(power.mantissa), power.exponent), nearest);
    }
}

// Infinity keeps its sign, but a NaN is written without one even when its sign bit is set.
TEST_F(NumberText, FormatRealWritesInfinitiesAndNaN) {
    expectTexts({
        {"infinity", std::numeric_limits<double>::infinity(), "INF"},
        {"negative infinity", -std::numeric_limits<double>::infinity(), "-INF"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"negative NaN", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
    });
}

// The separator is taken from the setting in the exponent form as well as in the plain one.
TEST_F(NumberText, FormatRealWritesTheSeparatorOfTheMoment) {
    vectors::setDecimalSeparator('.');
    expectTexts({
        {"1.5", 1.5, "1.5"},
        {"-2.5", -2.5, "-2.5"},
        {"1/3", 1.0 / 3.0, "0.333333333333333"},
        {"-0.000015", -0.000015, "-1.5E-5"},
    });
}

TEST_F(NumberText, FormattedTextsReadBack) {
    const double values[] = {1.5, -2.5, 0.1, 1.0 / 3.0, 1e-5, 123456789.125, 1e300, 0.0001};
    for (const double value : values) {
        SCOPED_TRACE(value);
        const std::string text = formatReal(value);
        // Compares texts, not doubles, because 15 digits do not always identify a double: 1/3 is
        // written 0,333333333333333, which reads back as a different number. Writing that number
        // again must give the same 15 digits.
        EXPECT_EQ(formatReal(parseReal(text)), text);
    }
}

// Stays off the fixture on purpose: its SetUp would already have replaced the starting separator
// with the comma. Run after other tests, it also relies on their having put the period back.
TEST(DecimalSeparator, StartsWithThePeriod) {
    EXPECT_EQ(vectors::decimalSeparator(), '.');
}

} // namespace
