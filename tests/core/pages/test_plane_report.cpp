/*
 * Checks the lines that buildReport writes for the plane page: a formula built from the stored
 * operands, a result line that repeats the text of the result field, and a note on SQRT where a
 * length is involved. The table test first calculates into a new SharedValues and then hands both
 * the record and the shown text to buildReport. The remaining tests part the two, with an unused
 * record, another selected operation or a record filled by the space page.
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

// Sets all six roles on every call; an empty argument makes a field that is present but empty,
// which does no harm where the operation does not need it.
InputTexts planePage(const std::string& ax, const std::string& ay, const std::string& bx,
                     const std::string& by, const std::string& number, const std::string& angle) {
    InputTexts texts;
    texts.set(Ax, ax);
    texts.set(Ay, ay);
    texts.set(Bx, bx);
    texts.set(By, by);
    texts.set(Number, number);
    texts.set(Angle, angle);
    return texts;
}

// Calculates on the page as the window does and returns what the result field then shows.
std::string calculateShown(Operation operation, const InputTexts& texts, SharedValues& values) {
    // Besides returning the text, this fills values, so it has to run before buildReport reads
    // them.
    return test::resultShown(Page::Plane, operation, texts, values);
}

using PlaneReport = test::CommaSeparatorTest;

// One row: the texts on the page and the report lines expected up to, but not including, the
// conclusions.
struct ReportCase {
    std::string name;
    Operation operation;
    InputTexts page;
    Lines lines;
};

// Operands are put into the formula as they are, without brackets: b.x = -2 gives 1--2, while the
// result uses 1-(-2) = 3. The angle also appears as typed, 450 or -270. In the row with fractions
// |a| = √(0,25+1,5625) ≈ 1,3463 and |b| = 2, so at 90° the result is 2,69258240356725. Spacing is
// part of the expected text, such as the two blanks after Длиной and the missing one in SQRT-, so
// keep it when editing a row.
const std::vector<ReportCase> afterCalculating = {
    {"Sum of (1;2) and (3;4)",
     Operation::Sum,
     planePage("1", "2", "3", "4", "", ""),
     {"Суммой векторов а и b является вектор а+b={1+3;2+4}",
      "Результат вычислений - вектор a+b={(4;6)}"}},
    {"Difference with b.x = -2",
     Operation::Difference,
     planePage("1", "2", "-2", "4", "", ""),
     {"Разницей векторов а и b является вектор а-b={1--2;2-4}",
      "Результат вычислений - вектор a-b={(3;-2)}"}},
    {"NumberProduct 3",
     Operation::NumberProduct,
     planePage("1", "2", "", "", "3", ""),
     {"Произведением вектора а на число 3 является вектор mа={3*1;3*2}",
      "Результат вычислений - вектор ma={(3;6)}"}},
    {"NumberProduct 70000 is shown whole",
     Operation::NumberProduct,
     planePage("1", "2", "", "", "70000", ""),
     {"Произведением вектора а на число 70000 является вектор mа={70000*1;70000*2}",
      "Результат вычислений - вектор ma={(70000;140000)}"}},
    {"ScalarProduct at 0°",
     Operation::ScalarProduct,
     planePage("3", "4", "6", "8", "", "0"),
     {"Скалярным произведением векторов а и b является число равное "
      "{(sqrt((3*3+4*4))*(sqrt((6*6+8*8))*cos0)}",
      "Результат вычислений - число с={50}", "SQRT - квадратный корень"}},
    {"ScalarProduct at 90°",
     Operation::ScalarProduct,
     planePage("3", "4", "6", "8", "", "90"),
     {"Скалярным произведением векторов а и b является число равное "
      "{(sqrt((3*3+4*4))*(sqrt((6*6+8*8))*cos90)}",
      "Результат вычислений - число с={0}", "SQRT - квадратный корень"}},
    {"ScalarProduct at 450° shows the angle as typed",
     Operation::ScalarProduct,
     planePage("3", "4", "6", "8", "", "450"),
     {"Скалярным произведением векторов а и b является число равное "
      "{(sqrt((3*3+4*4))*(sqrt((6*6+8*8))*cos450)}",
      "Результат вычислений - число с={0}", "SQRT - квадратный корень"}},
    {"VectorProduct at -270°",
     Operation::VectorProduct,
     planePage("3", "4", "6", "8", "", "-270"),
     {"Векторным произведением векторов а и b является число равное "
      "{(sqrt((3*3+4*4))*(sqrt((6*6+8*8))*sin-270)}",
      "Результат вычислений - число с={50}", "SQRT - квадратный корень"}},
    {"VectorProduct with fractions",
     Operation::VectorProduct,
     planePage("-0,5", "1,25", "0", "2", "", "90"),
     {"Векторным произведением векторов а и b является число равное "
      "{(sqrt((-0,5*-0,5+1,25*1,25))*(sqrt((0*0+2*2))*sin90)}",
      "Результат вычислений - число с={2,69258240356725}", "SQRT - квадратный корень"}},
    {"Length of (3;4)",
     Operation::Length,
     planePage("3", "4", "", "", "", ""),
     {"Длиной  вектора a  является число равное sqrt(3*3+4*4)",
      "Результат вычислений - число с={5}", "SQRT- квадратный корень"}},
};

TEST_F(PlaneReport, EveryOperationAfterItsCalculation) {
    for (const ReportCase& row : afterCalculating) {
        SCOPED_TRACE(row.name);
        // A new record for each row, so that no operand or angle carries over from the row before.
        SharedValues values;
        const std::string edit12 = calculateShown(row.operation, row.page, values);
        // The conclusions are cut off before the comparison; this table covers only the lines
        // above them.
        EXPECT_PRED_FORMAT2(
            sameLines, row.lines,
            test::linesBeforeConclusions(buildReport(Page::Plane, row.operation, values, edit12)));
    }
}

TEST_F(PlaneReport, BeforeAnyCalculationEveryNumberIsZero) {
    // Constant and never calculated on, so the zeros in the formulas are the starting values of
    // the record.
    const SharedValues values;
    // The formula prints 0 for each operand while the result braces stay empty, because the result
    // is taken from the text argument, here empty, and not from the stored r or scalar.
    EXPECT_PRED_FORMAT2(
        sameLines,
        (Lines{"Суммой векторов а и b является вектор а+b={0+0;0+0}",
               "Результат вычислений - вектор a+b={}"}),
        test::linesBeforeConclusions(buildReport(Page::Plane, Operation::Sum, values, "")));
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Скалярным произведением векторов а и b является число равное "
                               "{(sqrt((0*0+0*0))*(sqrt((0*0+0*0))*cos0)}",
                               "Результат вычислений - число с={}", "SQRT - квадратный корень"}),
                        test::linesBeforeConclusions(
                            buildReport(Page::Plane, Operation::ScalarProduct, values, "")));
}

// The report describes the shared values, whichever operation is now selected, and copies the
// result field as it stands.
TEST_F(PlaneReport, ReadsTheSharedValuesAndTheResultFieldNotTheInputFields) {
    SharedValues values;
    // The sum leaves a = (1;2) and b = (3;4) in the record and (4;6) in the result field; the next
    // report is built without a new calculation.
    const std::string edit12 =
        calculateShown(Operation::Sum, planePage("1", "2", "3", "4", "", ""), values);
    // Difference is selected but not calculated: the formula turns to 1-3;2-4 from the stored
    // operands, while the result line still shows the (4;6) of the sum.
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Разницей векторов а и b является вектор а-b={1-3;2-4}",
                               "Результат вычислений - вектор a-b={(4;6)}"}),
                        test::linesBeforeConclusions(
                            buildReport(Page::Plane, Operation::Difference, values, edit12)));
    EXPECT_PRED_FORMAT2(sameText, "Результат вычислений - число с={ 1,5 typed}",
                        buildReport(Page::Plane, Operation::Length, values, " 1,5 typed").at(1));

    expectResultsOnlyFromTheField(Page::Plane, values, edit12);
}

TEST_F(PlaneReport, ASpaceCalculationShowsThroughTheSharedRecord) {
    SharedValues values;
    InputTexts space;
    // The pairs deduce to one type, a role and a const char pointer, which the braced list needs
    // in order to be looped over.
    for (auto [role, text] :
         {std::pair{Ax, "1"}, std::pair{Ay, "2"}, std::pair{Az, "3"}, std::pair{Number, "5"}}) {
        space.set(role, text);
    }
    // Stores a = (1;2;3) and the number 5 in the same record that the plane report reads.
    calculate(Page::Space, Operation::NumberProduct, space, values);
    // Only a.x and a.y enter the plane formula; the stored a.z = 3 does not appear.
    EXPECT_PRED_FORMAT2(sameText, "Произведением вектора а на число 5 является вектор mа={5*1;5*2}",
                        buildReport(Page::Plane, Operation::NumberProduct, values, "").at(0));
    // Length was not calculated on either page, but its formula needs nothing more than the stored
    // a.
    EXPECT_PRED_FORMAT2(sameText, "Длиной  вектора a  является число равное sqrt(1*1+2*2)",
                        buildReport(Page::Plane, Operation::Length, values, "").at(0));
}

TEST_F(PlaneReport, MixedProductIsNotAPlaneOperation) {
    // A default record and an empty field are accepted for other operations, so only the operation
    // can cause the exception.
    EXPECT_THROW(buildReport(Page::Plane, Operation::MixedProduct, SharedValues{}, ""),
                 std::invalid_argument);
}

} // namespace
} // namespace vectors
