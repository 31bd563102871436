/*
 * Checks the text report for the space page against literal Russian sentences. Most tests fill an
 * InputTexts page, calculate into a SharedValues record and hand that record, with the text of the
 * result field, to buildReport. The first report line spells out the arithmetic from the record,
 * and the second wraps the field text in braces. The calculation has to come first, because the
 * report takes its numbers from what it left in the record. A last test checks the text comparison
 * helper that the others rely on for readable failures.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"
#include "support/text_compare.h"

namespace vectors {
namespace {

using enum Role;
using test::expectResultsOnlyFromTheField;
using test::sameLines;
using test::sameText;
using Lines = std::vector<std::string>;

// Fills the ten fields of the page. The lists are indexed without a bounds check, so a, b and c
// must each hold at least three strings, even for an operation that uses fewer.
InputTexts spacePage(const std::vector<std::string>& a, const std::vector<std::string>& b,
                     const std::vector<std::string>& c, const std::string& number) {
    InputTexts texts;
    texts.set(Ax, a[0]);
    texts.set(Ay, a[1]);
    texts.set(Az, a[2]);
    texts.set(Bx, b[0]);
    texts.set(By, b[1]);
    texts.set(Bz, b[2]);
    texts.set(Cx, c[0]);
    texts.set(Cy, c[1]);
    texts.set(Cz, c[2]);
    texts.set(Number, number);
    return texts;
}

// The page filled with a = (1;2;3), b = (4;5;6), c = (7;8;10) and the number 3.
InputTexts examplePage(const std::string& number = "3") {
    // With 10 as its last coordinate, c keeps the mixed product away from zero: 1*2 - 4*(-4) +
    // 7*(-3) = -3. A 9 there would make the three vectors coplanar and the product 0.
    return spacePage({"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}, number);
}

// Calculates on the page as the window does and returns what the result field then shows.
std::string calculateShown(Operation operation, const InputTexts& texts, SharedValues& values) {
    // The record passed as values is filled along the way, and the callers then give the same
    // record to buildReport.
    return test::resultShown(Page::Space, operation, texts, values);
}

using SpaceReport = test::CommaSeparatorTest;

// One operation with the report lines expected before the conclusions; the name only labels a
// failing row.
struct ReportCase {
    std::string name;
    Operation operation;
    Lines lines;
};

// The sentences mix Cyrillic and Latin letters that look alike, so retyping one can break a match
// that seems right on screen. Spacing and braces are literal too: the mixed product has no space
// after "равное" and no braces around its terms. Its first line is two adjacent literals joined by
// the compiler, so a comma between them would turn it into two expected lines.
const std::vector<ReportCase> afterCalculating = {
    {"Sum",
     Operation::Sum,
     {"Суммой векторов а и b является вектор а+b={1+4;2+5;3+6}",
      "Результат вычислений - вектор a+b={(5;7;9)}"}},
    {"Difference",
     Operation::Difference,
     {"Разницей векторов а и b является вектор а-b={1-4;2-5;3-6}",
      "Результат вычислений - вектор a-b={(-3;-3;-3)}"}},
    {"NumberProduct",
     Operation::NumberProduct,
     {"Произведением вектора а на число 3 является вектор mа={3*1;3*2;3*3}",
      "Результат вычислений - вектор ma={(3;6;9)}"}},
    {"ScalarProduct",
     Operation::ScalarProduct,
     {"Скалярным произведением векторов а и b является число равное {(1*4)+(2*5)+(3*6)}",
      "Результат вычислений - число с={32}"}},
    {"VectorProduct",
     Operation::VectorProduct,
     {"Векторным произведением векторов а и b является вектор аxb={2*6-3*5;3*4-1*6;1*5-2*4}",
      "Результат вычислений - вектор axb={(-3;6;-3)}"}},
    {"MixedProduct",
     Operation::MixedProduct,
     {"Смешанным произведением векторов а и b является число "
      "равное1*(5*10-8*6)-4*(2*10-8*3)+7*(2*6-5*3)",
      "Результат вычислений - число с={-3}"}},
};

TEST_F(SpaceReport, EveryOperationAfterItsCalculation) {
    for (const ReportCase& row : afterCalculating) {
        SCOPED_TRACE(row.name);
        // A new record for each row keeps the numbers of one operation from reaching the next
        // row's report.
        SharedValues values;
        const std::string edit9 = calculateShown(row.operation, examplePage(), values);
        EXPECT_PRED_FORMAT2(
            sameLines, row.lines,
            test::linesBeforeConclusions(buildReport(Page::Space, row.operation, values, edit9)));
    }
}

// A default record supplies zeros for the terms, while the second line shows empty braces because
// it copies the empty field instead of working out a result.
TEST_F(SpaceReport, BeforeAnyCalculationEveryNumberIsZero) {
    const SharedValues values;
    EXPECT_PRED_FORMAT2(
        sameLines,
        (Lines{"Суммой векторов а и b является вектор а+b={0+0;0+0;0+0}",
               "Результат вычислений - вектор a+b={}"}),
        test::linesBeforeConclusions(buildReport(Page::Space, Operation::Sum, values, "")));
    EXPECT_PRED_FORMAT2(
        sameLines,
        (Lines{"Произведением вектора а на число 0 является вектор mа={0*0;0*0;0*0}",
               "Результат вычислений - вектор ma={}"}),
        test::linesBeforeConclusions(
            buildReport(Page::Space, Operation::NumberProduct, values, "")));
}

TEST_F(SpaceReport, TheNumberIsShownWholeAsStored) {
    struct Row {
        std::string typed;
        std::string line;
    };
    // 65539 is 65536 + 3, so a number cut to 16 bits would show as 3. The $ prefix marks
    // hexadecimal input, and the report shows the stored value 16, not the text that was typed.
    const std::vector<Row> rows = {
        {"65539",
         "Произведением вектора а на число 65539 является вектор mа={65539*1;65539*2;65539*3}"},
        {"70000",
         "Произведением вектора а на число 70000 является вектор mа={70000*1;70000*2;70000*3}"},
        {"-1", "Произведением вектора а на число -1 является вектор mа={-1*1;-1*2;-1*3}"},
        {"$10", "Произведением вектора а на число 16 является вектор mа={16*1;16*2;16*3}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        SharedValues values;
        const std::string edit9 =
            calculateShown(Operation::NumberProduct, examplePage(row.typed), values);
        EXPECT_PRED_FORMAT2(
            sameText, row.line,
            buildReport(Page::Space, Operation::NumberProduct, values, edit9).at(0));
    }
}

// The report describes the shared values, whichever operation is now selected, and copies the
// result field as it stands.
TEST_F(SpaceReport, ReadsTheSharedValuesAndTheResultFieldNotTheInputFields) {
    SharedValues values;
    // The field now holds the sum (5;7;9), and the reports below for other operations must repeat
    // it even though it does not fit their formulas.
    const std::string edit9 = calculateShown(Operation::Sum, examplePage(), values);
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Разницей векторов а и b является вектор а-b={1-4;2-5;3-6}",
                               "Результат вычислений - вектор a-b={(5;7;9)}"}),
                        test::linesBeforeConclusions(
                            buildReport(Page::Space, Operation::Difference, values, edit9)));
    EXPECT_PRED_FORMAT2(
        sameLines,
        (Lines{"Скалярным произведением векторов а и b является число равное {(1*4)+(2*5)+(3*6)}",
               "Результат вычислений - число с={(5;7;9)}"}),
        test::linesBeforeConclusions(
            buildReport(Page::Space, Operation::ScalarProduct, values, edit9)));
    // Spaces and the trailing semicolon must survive, which shows that the field text is neither
    // parsed nor trimmed.
    EXPECT_PRED_FORMAT2(sameText, "Результат вычислений - вектор a+b={ typed by hand ;}",
                        buildReport(Page::Space, Operation::Sum, values, " typed by hand ;").at(1));

    expectResultsOnlyFromTheField(Page::Space, values, edit9);
}

TEST_F(SpaceReport, NegativeAndFractionalNumbersFollowTheirOperatorDirectly) {
    SharedValues values;
    // Subtracting -3 gives "1--3", since no parentheses are put around a negative operand. In the
    // last coordinate 0,0001 is lost beside 1E20, so the result reads -1E20 while the first line
    // still shows both operands.
    const std::string edit9 = calculateShown(
        Operation::Difference,
        spacePage({"1", "-2,5", "0,0001"}, {"-3", "0,1", "1E20"}, {"", "", ""}, ""), values);
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Разницей векторов а и b является вектор "
                               "а-b={1--3;-2,5-0,1;0,0001-1E20}",
                               "Результат вычислений - вектор a-b={(4;-2,6;-1E20)}"}),
                        test::linesBeforeConclusions(
                            buildReport(Page::Space, Operation::Difference, values, edit9)));
}

TEST_F(SpaceReport, APlaneCalculationShowsThroughTheSharedRecord) {
    SharedValues values;
    // This space calculation leaves 3 and 6 as the z coordinates. The plane sum below replaces x
    // and y only, so the space report mixes both pages: 10+30 and 20+40 from the plane, 3+6 from
    // here.
    calculateShown(Operation::Sum, examplePage(), values);
    InputTexts plane;
    plane.set(Ax, "10");
    plane.set(Ay, "20");
    plane.set(Bx, "30");
    plane.set(By, "40");
    // std::get throws if calculate returned something other than text, so a failed plane
    // calculation ends the test here.
    const std::string edit12 =
        std::get<std::string>(calculate(Page::Plane, Operation::Sum, plane, values));
    EXPECT_PRED_FORMAT2(sameText, "Суммой векторов а и b является вектор а+b={10+30;20+40;3+6}",
                        buildReport(Page::Space, Operation::Sum, values, edit12).at(0));
}

// An operation that the space page does not offer is refused with an exception, not answered with
// an empty report.
TEST_F(SpaceReport, LengthIsNotASpaceOperation) {
    EXPECT_THROW(buildReport(Page::Space, Operation::Length, SharedValues{}, ""),
                 std::invalid_argument);
}

// The comparison helper must point at the letter that differs, not just say "not equal".
TEST(TextCompare, NamesTheFirstDifferingCodePoint) {
    // Positions count code points from zero: six Cyrillic letters and a space come first, so the
    // differing letter is number 7. Counted in UTF-8 bytes it would be 13.
    const ::testing::AssertionResult latin =
        sameText("expected", "actual", "вектор а+b", "вектор a+b"); // Cyrillic а, Latin a
    ASSERT_FALSE(latin);
    EXPECT_NE(std::string(latin.message()).find("at code point 7: expected U+0430, actual U+0061"),
              std::string::npos)
        << latin.message();
    // A lost trailing space is hard to see in printed output, so the message has to name the
    // missing character and say that the text ended.
    const ::testing::AssertionResult shorter = sameText("expected", "actual", "ab ", "ab");
    ASSERT_FALSE(shorter);
    EXPECT_NE(std::string(shorter.message()).find("expected U+0020, actual (end of text)"),
              std::string::npos)
        << shorter.message();
    EXPECT_TRUE(sameText("expected", "actual", "число с", "число с"));
}

} // namespace
} // namespace vectors
