// The checker: exact answers exactly, the others within half a hundredth with both edges in,
// texts that are not numbers and empty fields not counted, the decimal separator of the
// program only; vectors field by field, choices, and what the verdict says. The typed number's
// exact value against GMP over many texts of the parser's grammar, and the angle's extended
// value against quadruple precision, which the angle's margin rests on.

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "exercises/answer_check.h"
#include "exercises/typed_number.h"
#include "exercises/value_check.h"
#include "number_text/number_text.h"

namespace vectors::exercises {
namespace {

// The decimal separator is state shared by the whole program. Each test starts with the comma and
// leaves the period behind, so a test may switch the separator midway without restoring it.
class AnswerCheckTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(','); }
    void TearDown() override { setDecimalSeparator('.'); }
};

// Wraps one value as a task with a single number to type. The kind is the same whatever the value,
// even for angles, so the rows differ only in value and precision.
Task numberTask(ExactValue value, AnswerPrecision precision) {
    Task task;
    task.kind = TaskKind::SpaceScalarProduct;
    task.answer.form = AnswerForm::Number;
    task.answer.values = {std::move(value)};
    task.answer.precision = precision;
    return task;
}

// Passes one text as the single field and keeps just the verdict; messages and field results have
// tests of their own.
Verdict verdictOf(const Task& task, const std::string& text) {
    const std::vector<std::string> texts = {text};
    return checkAnswer(task, texts).verdict;
}

// The text is a C string, so a row cannot hold a text with a NUL inside; that case is built
// separately in the test of messages.
struct Row {
    const char* name;
    ExactValue value;
    AnswerPrecision precision;
    const char* text;
    Verdict verdict;
};

constexpr auto Exact = AnswerPrecision::Exact;
constexpr auto Hundredths = AnswerPrecision::Hundredths;
constexpr auto Right = Verdict::Right;
constexpr auto Wrong = Verdict::Wrong;
constexpr auto Unreadable = Verdict::Unreadable;
constexpr auto Empty = Verdict::Empty;

// √69 = 8,30662386…: 8,30162386… to 8,31162386… are within half a hundredth.
const ExactValue root69 = SignedRoot{1, Rational(69)};
// -√2 = -1,41421356…
const ExactValue minusRoot2 = SignedRoot{-1, Rational(2)};

// Exact rows compare values, not spellings: 0,6E1 and 60e-1 are both 6, while 1E-400 is not 0,
// though a double would make it so. Hundredths rows accept a closed interval: 9/8 = 1,125 takes
// 1,12 to 1,13 inclusive, and 7/6 = 1,16666… starts at 1,161666…, so 1,16167 is in and 1,16166 is
// out. This is why √69 rejects 8,30 but takes the unrounded 8,3066. Among texts that are not
// counted, no characters at all is Empty, but blanks are Unreadable.
const Row rows[] = {
    {"6 exactly", Rational(6), Exact, "6", Right},
    {"6 with zeros", Rational(6), Exact, "6,000", Right},
    {"6 with a plus and blanks", Rational(6), Exact, "  +6 ", Right},
    {"6 in the exponent form", Rational(6), Exact, "0,6E1", Right},
    {"6 as 60e-1", Rational(6), Exact, "60e-1", Right},
    {"6 off by a thousandth", Rational(6), Exact, "6,001", Wrong},
    {"6 off by 1e-25", Rational(6), Exact, "5,9999999999999999999999999", Wrong},
    {"6 negated", Rational(6), Exact, "-6", Wrong},
    {"-2,5 exactly", Rational(-5, 2), Exact, "-2,5", Right},
    {"-2,5 as -2,50", Rational(-5, 2), Exact, "-2,50", Right},
    {"-2,5 as 2,5", Rational(-5, 2), Exact, "2,5", Wrong},
    {"12,345 exactly", Rational(12345, 1000), Exact, "12,345", Right},
    {"12,345 rounded is not exact", Rational(12345, 1000), Exact, "12,35", Wrong},
    {"12,345 off at the 11th digit", Rational(12345, 1000), Exact, "12,34500000001", Wrong},
    {"0 as -0", Rational(0), Exact, "-0", Right},
    {"0 as 0,000", Rational(0), Exact, "0,000", Right},
    {"0 is not 1E-400", Rational(0), Exact, "1E-400", Wrong},
    {"0 within hundredths takes 1E-400", Rational(0), Hundredths, "1E-400", Right},
    {"0 within hundredths takes 0,005", Rational(0), Hundredths, "0,005", Right},
    {"0 within hundredths takes -0,005", Rational(0), Hundredths, "-0,005", Right},
    {"0 within hundredths not 0,00501", Rational(0), Hundredths, "0,00501", Wrong},
    {"√69 rounded", root69, Hundredths, "8,31", Right},
    {"√69 to four digits", root69, Hundredths, "8,3066", Right},
    {"√69 to 30 digits", root69, Hundredths, "8,306623862918074852584262744907", Right},
    {"√69 as 8,30", root69, Hundredths, "8,30", Wrong},
    {"√69 as 8,3", root69, Hundredths, "8,3", Wrong},
    {"√69 as 8,32", root69, Hundredths, "8,32", Wrong},
    {"√69 lowest in", root69, Hundredths, "8,3016239", Right},
    {"√69 just below", root69, Hundredths, "8,3016238", Wrong},
    {"√69 highest in", root69, Hundredths, "8,3116238", Right},
    {"√69 just above", root69, Hundredths, "8,3116239", Wrong},
    {"√69 negated", root69, Hundredths, "-8,31", Wrong},
    {"-√2 rounded", minusRoot2, Hundredths, "-1,41", Right},
    {"-√2 lowest in", minusRoot2, Hundredths, "-1,4192135", Right},
    {"-√2 just below", minusRoot2, Hundredths, "-1,4192136", Wrong},
    {"-√2 negated", minusRoot2, Hundredths, "1,41", Wrong},
    {"9/8 = 1,125 half a unit below", Rational(9, 8), Hundredths, "1,12", Right},
    {"9/8 = 1,125 half a unit above", Rational(9, 8), Hundredths, "1,13", Right},
    {"9/8 = 1,125 just above", Rational(9, 8), Hundredths, "1,1300000000000000000001", Wrong},
    {"9/8 = 1,125 just below", Rational(9, 8), Hundredths, "1,1199999999999999999999", Wrong},
    {"7/6 rounded", Rational(7, 6), Hundredths, "1,17", Right},
    {"7/6 as 1,16", Rational(7, 6), Hundredths, "1,16", Wrong},
    {"7/6 lowest in", Rational(7, 6), Hundredths, "1,16167", Right},
    {"7/6 just below", Rational(7, 6), Hundredths, "1,16166", Wrong},
    {"90° exactly", Rational(90), Exact, "90", Right},
    {"90° as 90,00", Rational(90), Exact, "90,00", Right},
    {"90° as 89,99", Rational(90), Exact, "89,99", Wrong},
    {"117,81° rounded", VectorAngle{-8, 230}, Hundredths, "117,81", Right},
    {"117,81° as 117,8", VectorAngle{-8, 230}, Hundredths, "117,8", Wrong},
    {"117,81° as 117,82", VectorAngle{-8, 230}, Hundredths, "117,82", Wrong},
    {"117,81° far off", VectorAngle{-8, 230}, Hundredths, "1E300", Wrong},
    {"117,81° as a tiny number", VectorAngle{-8, 230}, Hundredths, "1E-300", Wrong},
    {"letters", Rational(6), Exact, "abc", Unreadable},
    {"a period under the comma", Rational(5, 2), Exact, "2.5", Unreadable},
    {"two signs", Rational(6), Exact, "--6", Unreadable},
    {"an exponent without digits reads as in every field", Rational(6), Exact, "6E", Right},
    {"blanks only", Rational(6), Exact, "   ", Unreadable},
    {"beyond the doubles", Rational(6), Exact, "1E400", Unreadable},
    {"a lone separator reads as 0, as in every field", Rational(0), Exact, ",", Right},
    {"empty", Rational(6), Exact, "", Empty},
};

TEST_F(AnswerCheckTest, NumbersTable) {
    for (const Row& row : rows) {
        // The check does not stop the loop, so one run lists each failing row with its name and
        // text.
        EXPECT_EQ(verdictOf(numberTask(row.value, row.precision), row.text), row.verdict)
            << row.name << ": «" << row.text << "»";
    }
}

// The window's key filter types the regional separator for either key; a text with the other
// one can only be pasted, and is not a number for the program.
TEST_F(AnswerCheckTest, OnlyTheRegionalSeparator) {
    // One exact value for both separators: 2,5 and 2.5 are each right under their own separator
    // and unreadable under the other.
    const Task task = numberTask(Rational(5, 2), Exact);
    struct Case {
        char separator;
        const char* text;
        Verdict verdict;
    } cases[] = {
        {',', "2,5", Right},
        {',', "2.5", Unreadable},
        {'.', "2.5", Right},
        {'.', "2,5", Unreadable},
    };
    for (const Case& c : cases) {
        // Must come before the check, since the text is read with the separator in force at that
        // moment.
        setDecimalSeparator(c.separator);
        EXPECT_EQ(verdictOf(task, c.text), c.verdict) << c.separator << " «" << c.text << "»";
    }
}

// An answer that is not counted carries a message for the user. A number too large has a message
// different from that for letters, although both verdicts are Unreadable.
TEST_F(AnswerCheckTest, MessagesOfAnswersNotCounted) {
    const Task task = numberTask(Rational(6), Exact);
    const std::vector<std::string> letters = {"abc"};
    CheckResult result = checkAnswer(task, letters);
    EXPECT_EQ(result.message, "«abc» — не число. Введите число, например -2,5.");
    EXPECT_FALSE(result.counted());
    const std::vector<std::string> huge = {"1E400"};
    EXPECT_EQ(checkAnswer(task, huge).message, "число «1E400» слишком велико.");
    // An octal escape takes at most three digits, so this is '1', NUL, '2'. The explicit length 3
    // is needed because the constructor from a C string would stop at the NUL.
    const std::vector<std::string> nul = {std::string("1\0002", 3)};
    // The message shows the NUL as a visible backslash and 0; the quoted text is not cut off
    // there.
    EXPECT_EQ(checkAnswer(task, nul).message, "«1\\02» — не число. Введите число, например -2,5.");
    const std::vector<std::string> empty = {""};
    EXPECT_EQ(checkAnswer(task, empty).message, "Введите ответ.");
    // The sample number inside the message follows the separator too: -2,5 becomes -2.5.
    setDecimalSeparator('.');
    EXPECT_EQ(checkAnswer(task, letters).message,
              "«abc» — не число. Введите число, например -2.5.");
}

// A three-field task with the answer (3;-2;-4). The precision stays at its default, as the tests
// here type whole coordinates.
Task vectorTask() {
    Task task;
    task.kind = TaskKind::SpaceSum;
    task.answer.form = AnswerForm::Vector;
    task.answer.values = {Rational(3), Rational(-2), Rational(-4)};
    return task;
}

// A vector counts as right only as a whole, but a counted result also tells which coordinates were
// right. If a field is empty or unreadable, nothing is counted and the result points at one field.
TEST_F(AnswerCheckTest, VectorsFieldByField) {
    const Task task = vectorTask();
    struct Case {
        std::vector<std::string> texts;
        Verdict verdict;
        // The index of the field the message is about, starting from 0; in the counted rows it
        // stays 0 and has no message to go with it.
        std::size_t field;
        std::string message;
        // One flag for each coordinate of a counted answer, empty otherwise.
        std::vector<bool> fieldsRight;
    } cases[] = {
        {{"3", "-2", "-4"}, Right, 0, "", {true, true, true}},
        {{"3", "2", "-4"}, Wrong, 0, "", {true, false, true}},
        {{"3", "", "x"}, Empty, 1, "Введите координату y.", {}},
        {{"3", "x", ""}, Empty, 2, "Введите координату z.", {}},
        {{"3", "-2", "x"},
         Unreadable,
         2,
         "Координата z: «x» — не число. Введите число, например -2,5.",
         {}},
    };
    // Empty fields take precedence over unreadable ones wherever they stand: for "3", "x", "" the
    // result is Empty at field 2, although field 1 is unreadable and comes earlier.
    for (const Case& c : cases) {
        const CheckResult result = checkAnswer(task, c.texts);
        EXPECT_EQ(result.verdict, c.verdict)
            << c.texts[0] << ";" << c.texts[1] << ";" << c.texts[2];
        EXPECT_EQ(result.field, c.field) << c.message;
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.fieldsRight, c.fieldsRight) << c.message;
    }
    const std::vector<std::string> two = {"3", "-2"};
    // A number of texts that does not match the coordinates is an error of the caller, not an
    // answer to judge, so it throws.
    EXPECT_THROW(checkAnswer(task, two), std::invalid_argument);
}

// The yes/no answer is an index: choice 1 is the right one here and its text is "нет", so 1 stands
// for no. Choosing nothing is an empty answer, not a wrong one.
TEST_F(AnswerCheckTest, Choices) {
    Task task;
    task.kind = TaskKind::Collinear;
    task.answer.form = AnswerForm::YesNo;
    task.answer.choice = 1;
    EXPECT_EQ(checkChoice(task, 1).verdict, Right);
    EXPECT_EQ(checkChoice(task, 0).verdict, Wrong);
    const CheckResult none = checkChoice(task, std::nullopt);
    EXPECT_EQ(none.verdict, Empty);
    EXPECT_EQ(none.message, "Выберите ответ.");
    // A yes/no task has the indices 0 and 1, so 2 is rejected as a misuse rather than judged as
    // Wrong.
    EXPECT_THROW(checkChoice(task, 2), std::invalid_argument);
    const std::vector<std::string> texts = {"1"};
    // The two entry points do not stand in for each other: typed texts are refused for a choice
    // task, and on the next line a choice is refused for a vector task.
    EXPECT_THROW(checkAnswer(task, texts), std::invalid_argument);
    EXPECT_THROW(checkChoice(vectorTask(), 0), std::invalid_argument);
    EXPECT_EQ(verdictText(task, checkChoice(task, 0)), "Неверно. Правильный ответ: нет.");
}

TEST_F(AnswerCheckTest, VerdictTexts) {
    const Task task = numberTask(root69, Hundredths);
    const std::vector<std::string> right = {"8,31"};
    const std::vector<std::string> wrong = {"8,3"};
    // A period under the comma separator: the verdict is Unreadable, for which the verdict text
    // below is empty, so the right answer is not given away for an attempt that was not counted.
    const std::vector<std::string> unreadable = {"8.31"};
    EXPECT_EQ(verdictText(task, checkAnswer(task, right)), "Верно!");
    EXPECT_EQ(verdictText(task, checkAnswer(task, wrong)),
              "Неверно. Правильный ответ: √69 ≈ 8,31.");
    EXPECT_EQ(verdictText(task, checkAnswer(task, unreadable)), "");
    // One wrong coordinate out of three is enough for Wrong, and the text gives the whole vector,
    // not just the coordinate that was missed.
    EXPECT_EQ(verdictText(vectorTask(),
                          checkAnswer(vectorTask(), std::vector<std::string>{"3", "2", "-4"})),
              "Неверно. Правильный ответ: (3;-2;-4).");
}

// ---- The typed number's exact value ----------------------------------------------------------

// A text of the parser's grammar, and its value by GMP from the same pieces.
struct GeneratedText {
    std::string text;
    mpq_class value;
};

// Draws a random text and computes its value from the same pieces, without using the parser under
// test. The pieces are blanks, a sign, whole digits, a separator with a fraction, and an exponent;
// apart from the digits, each may be absent. For example, "12" and "50" with the exponent 1 make
// 12,50E1, valued 1250/100·10 = 125.
GeneratedText generatedText(std::mt19937_64& engine, char separator) {
    // Takes the engine by reference, so successive runs differ. Leading zeros are possible and
    // wanted, as the reader has to drop them.
    auto digits = [&engine](std::size_t count) {
        std::string run;
        for (std::size_t i = 0; i < count; ++i) {
            run += static_cast<char>('0' + engine() % 10);
        }
        return run;
    };
    GeneratedText generated;
    std::string& text = generated.text;
    text.append(engine() % 3, ' ');
    const int sign = static_cast<int>(engine() % 3); // none, +, -
    text += sign == 1 ? "+" : sign == 2 ? "-" : "";
    std::string whole = digits(engine() % 8);
    std::string fraction;
    // Without whole digits the separator is forced, so that a fraction can supply the digits.
    const bool separated = whole.empty() || engine() % 2 == 0;
    if (separated) {
        fraction = digits(engine() % 25);
    }
    // Both parts can come out empty, and GMP refuses an empty string as a number, so the text
    // becomes "0" followed by the separator.
    if (whole.empty() && fraction.empty()) {
        whole = "0";
    }
    text += whole;
    if (separated) {
        text += separator;
        text += fraction;
    }
    long exponent = 0;
    if (engine() % 3 == 0) {
        // From -20 to 20, which together with at most 7 whole digits keeps the value far below the
        // largest double, so no text here may be called too large.
        exponent = static_cast<long>(engine() % 41) - 20;
        text += engine() % 2 == 0 ? "E" : "e";
        // Up to two leading zeros, which must not change the exponent: E-007 is E-7.
        const std::string zeros(engine() % 3, '0');
        text += exponent < 0 ? "-" + zeros + std::to_string(-exponent)
                             : (engine() % 2 == 0 ? "+" : "") + zeros + std::to_string(exponent);
    }
    text.append(engine() % 3, ' ');
    // The digits without the separator form one integer, divided below by 10 to the number of
    // fraction digits. Base 10 is stated because GMP's default would take a leading 0 for octal.
    mpz_class numerator(whole + fraction, 10);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, fraction.size());
    mpq_class value(numerator, power);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    // The exponent is applied by its absolute value, as a product or a quotient, because the power
    // function takes an unsigned exponent. GMP's arithmetic yields expression objects of different
    // types, so both branches are converted to mpq_class.
    value = exponent >= 0 ? mpq_class(value * scale) : mpq_class(value / scale);
    // GMP compares fractions correctly only in lowest terms with a positive denominator, and
    // 1250/100 built from the pieces is not reduced.
    value.canonicalize();
    // GMP has no negative zero, so a text such as "-0" gets plain 0.
    generated.value = sign == 2 ? mpq_class(-value) : value;
    return generated;
}

// The value a TypedDecimal stands for: its digits as an integer, times 10 to the exponent, with
// the sign. Digits "125" with the exponent -1 make 12,5. Empty digits mean zero and are replaced
// by "0", which GMP can parse.
mpq_class gmpValue(const TypedDecimal& typed) {
    mpq_class value(mpz_class(typed.digits.empty() ? "0" : typed.digits, 10));
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(typed.exponent)));
    value = typed.exponent >= 0 ? mpq_class(value * scale) : mpq_class(value / scale);
    value.canonicalize();
    return typed.negative ? mpq_class(-value) : value;
}

TEST_F(AnswerCheckTest, TypedNumbersAreReadExactly) {
    // The fixed seed gives the same texts in each run, so a failure can be repeated. The engine
    // goes on across both separators, so the second round draws further texts instead of the same
    // ones.
    std::mt19937_64 engine(2024);
    for (char separator : {',', '.'}) {
        setDecimalSeparator(separator);
        for (int i = 0; i < 20000; ++i) {
            const GeneratedText generated = generatedText(engine, separator);
            const TypedNumber typed = readTypedNumber(generated.text);
            const auto* decimal = std::get_if<TypedDecimal>(&typed);
            // ASSERT, not EXPECT: the pointer is null if the text was not read as a decimal, and
            // the next line dereferences it.
            ASSERT_NE(decimal, nullptr) << "«" << generated.text << "»";
            ASSERT_EQ(gmpValue(*decimal), generated.value) << "«" << generated.text << "»";
            // Normalised: no leading or trailing zeros, zero without a sign.
            if (!decimal->digits.empty()) {
                ASSERT_NE(decimal->digits.front(), '0') << generated.text;
                ASSERT_NE(decimal->digits.back(), '0') << generated.text;
            } else {
                ASSERT_FALSE(decimal->negative) << generated.text;
            }
        }
    }
}

// Marks the borders of what is read. A second separator, a sign or an exponent without digits
// before it, and a blank inside are refused. The size limit lies at the largest double, about
// 1,797E308: -2E308 is too large, 1,7E308 is not.
TEST_F(AnswerCheckTest, ReadableIsWhatTheParserReads) {
    for (const char* text : {"abc", "1,2,3", "e5", "+", "- 1", "1 000", "0x10", "$10", "∞"}) {
        EXPECT_TRUE(std::holds_alternative<NotANumber>(readTypedNumber(text))) << text;
    }
    EXPECT_TRUE(std::holds_alternative<TooLarge>(readTypedNumber("-2E308")));
    EXPECT_TRUE(std::holds_alternative<TypedDecimal>(readTypedNumber("1,7E308")));
}

// ---- The angle's margin ----------------------------------------------------------------------

using Quad = __float128;

// M_PIq and the Q suffix are GNU extensions that standard C++ does not take.
Quad quadruplePi() {
    // The arc cosine of -1 is π, computed once, on the first call.
    static const Quad value = acosq(static_cast<Quad>(-1));
    return value;
}

// The angle in degrees from a·b = |a||b|·cos and |a×b| = |a||b|·sin: atan2 of the two cancels the
// lengths. With the root non-negative the result runs from 0 to 180, obtuse for a negative dot: -8
// and 230 give 117,81°.
Quad quadrupleAngle(std::int64_t dot, std::int64_t crossSquared) {
    return atan2q(sqrtq(static_cast<Quad>(crossSquared)), static_cast<Quad>(dot)) * 180 /
           quadruplePi();
}

// Writes the value with 20 decimals, far finer than the 1e-8° the edge test moves by. Angles near
// 180 need about 24 characters, well within the buffer.
std::string quadrupleText(Quad value) {
    char buffer[64];
    quadmath_snprintf(buffer, sizeof buffer, "%.20Qf", value);
    std::string text = buffer;
    // The text is then typed into the checker, which would find a period unreadable while the
    // comma is set.
    for (char& c : text) {
        if (c == '.') {
            c = decimalSeparator();
        }
    }
    return text;
}

// The extended angle stays within 1e-13° of the angle in quadruple precision over vectors of
// every level (and beyond), four orders of magnitude inside the margin, which is itself far
// inside half a hundredth.
TEST_F(AnswerCheckTest, ExtendedAnglesAreFarInsideTheMargin) {
    // 0.005/1000000 is 5e-9, so raising the margin to that or above stops the build.
    static_assert(angleMargin < 0.005L / 1000000);
    std::mt19937_64 engine(99);
    long double worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const auto coordinate = [&engine] {
            // From -999 to 999. The remainder is made signed before the subtraction; in unsigned
            // arithmetic small remainders would wrap around.
            return static_cast<std::int64_t>(engine() % 1999) - 999;
        };
        const std::int64_t a[3] = {coordinate(), coordinate(), coordinate()};
        const std::int64_t b[3] = {coordinate(), coordinate(), coordinate()};
        const std::int64_t dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const std::int64_t c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                   a[0] * b[1] - a[1] * b[0]};
        // With coordinates up to 999 this is at most (3·999²)², about 9·10^12, so the integers
        // stay exact in 64 bits.
        const std::int64_t crossSquared = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
        // The squares of both products add up to |a|²|b|², so both are zero just when a or b is
        // the zero vector, which has no angle.
        if (dot == 0 && crossSquared == 0) {
            continue;
        }
        const long double extended = approximately(VectorAngle{dot, crossSquared});
        // Subtracted in quadruple precision, so the tiny difference is not lost in the rounding of
        // the extended type.
        const auto difference = static_cast<long double>(
            fabsq(static_cast<Quad>(extended) - quadrupleAngle(dot, crossSquared)));
        worst = std::max(worst, difference);
    }
    EXPECT_LT(worst, 1e-13L);
}

// Just inside and just outside the edges, by 1e-8° (ten times the margin), as quadruple
// precision places them.
TEST_F(AnswerCheckTest, AngleEdges) {
    // The angles are about 117,81°, 89,43°, 0,82° and 160,89°: near zero, near the right angle and
    // obtuse.
    const std::pair<std::int64_t, std::int64_t> angles[] = {
        {-8, 230}, {1, 10000}, {99, 2}, {-5, 3}};
    for (const auto& [dot, crossSquared] : angles) {
        const Task task = numberTask(VectorAngle{dot, crossSquared}, Hundredths);
        const Quad angle = quadrupleAngle(dot, crossSquared);
        // Divided in quadruple precision, since the literal 0.005 would bring in the rounding of a
        // double.
        const Quad half = static_cast<Quad>(5) / 1000;
        const Quad step = static_cast<Quad>(1) / 100000000;
        EXPECT_EQ(verdictOf(task, quadrupleText(angle + half - step)), Right);
        EXPECT_EQ(verdictOf(task, quadrupleText(angle - half + step)), Right);
        EXPECT_EQ(verdictOf(task, quadrupleText(angle + half + step)), Wrong);
        EXPECT_EQ(verdictOf(task, quadrupleText(angle - half - step)), Wrong);
    }
}

} // namespace
} // namespace vectors::exercises
