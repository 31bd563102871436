// The measures page's reports: the formula line over the stored inputs, with every negative
// operand in brackets, the result line around the result field's text, and the line that
// explains the abbreviations; the conclusions after them are tested with the conclusions.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"
#include "support/text_compare.h"

namespace vectors {
namespace {

using enum Operation;
using test::expectResultsOnlyFromTheField;
using test::sameLines;
using test::sameText;
using Lines = std::vector<std::string>;

constexpr Page measures = Page::Measures;

std::string calculateShown(Operation operation, const std::vector<std::string>& inOrder,
                           SharedValues& values) {
    return test::resultShown(measures, operation, test::neededFilled(measures, operation, inOrder),
                             values);
}

using MeasuresReport = test::CommaSeparatorTest;

struct ReportCase {
    std::string name;
    Operation operation;
    std::vector<std::string> texts;
    Lines lines;
};

// The problem sheet's examples.
const std::vector<ReportCase> afterCalculating = {
    {"Length",
     Length,
     {"2", "-1", "3"},
     {"Длина вектора a равна sqrt(2*2+(-1)*(-1)+3*3)",
      "Результат вычислений - длина |a|={3,74165738677394}", "SQRT - квадратный корень"}},
    {"AngleBetween",
     AngleBetween,
     {"2", "-1", "3", "1", "4", "-2"},
     {"Угол между векторами a и b равен "
      "φ=arccos((2*1+(-1)*4+3*(-2))/(sqrt(2*2+(-1)*(-1)+3*3)*sqrt(1*1+4*4+(-2)*(-2))))",
      "Результат вычислений - угол φ в градусах={117,811843138216}",
      "ARCCOS - арккосинус, SQRT - квадратный корень"}},
    {"UnitVector",
     UnitVector,
     {"3", "4", "0"},
     {"Единичный вектор (орт) вектора a равен a/|a|=(3;4;0)/sqrt(3*3+4*4+0*0)",
      "Результат вычислений - вектор a/|a|={(0,6;0,8;0)}", "SQRT - квадратный корень"}},
    {"Projection",
     Projection,
     {"2", "-1", "3", "1", "4", "-2"},
     {"Проекция вектора a на вектор b равна (a·b)/|b|=(2*1+(-1)*4+3*(-2))/sqrt(1*1+4*4+(-2)*(-2))",
      "Результат вычислений - проекция a на b={-1,74574312188794}", "SQRT - квадратный корень"}},
    {"VectorByPoints",
     VectorByPoints,
     {"1", "2", "3", "4", "0", "-1"},
     {"Вектор AB с началом в точке A и концом в точке B равен B-A={4-1;0-2;(-1)-3}",
      "Результат вычислений - вектор AB={(3;-2;-4)}"}},
    {"LinearCombination",
     LinearCombination,
     {"2", "-1", "3", "1", "4", "-2", "3", "-2"},
     {"Линейная комбинация векторов a и b с числами α=3 и β=-2 равна "
      "αa+βb={3*2+(-2)*1;3*(-1)+(-2)*4;3*3+(-2)*(-2)}",
      "Результат вычислений - вектор αa+βb={(4;-11;13)}"}},
    {"TriangleArea",
     TriangleArea,
     {"0", "0", "0", "1", "2", "0", "3", "-1", "2"},
     {"Площадь треугольника ABC равна S=1/2*|AB×AC|, где AB=B-A={1-0;2-0;0-0} и "
      "AC=C-A={3-0;(-1)-0;2-0}",
      "Результат вычислений - площадь S={4,15331193145904}",
      "AB×AC - векторное произведение векторов AB и AC, |AB×AC| - его длина"}},
};

TEST_F(MeasuresReport, EveryOperationAfterItsCalculation) {
    for (const ReportCase& row : afterCalculating) {
        SCOPED_TRACE(row.name);
        SharedValues values;
        const std::string shown = calculateShown(row.operation, row.texts, values);
        EXPECT_PRED_FORMAT2(
            sameLines, row.lines,
            test::linesBeforeConclusions(buildReport(measures, row.operation, values, shown)));
        expectResultsOnlyFromTheField(measures, values, shown);
    }
}

TEST_F(MeasuresReport, BeforeAnyCalculationEveryNumberIsZero) {
    const SharedValues values;
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Длина вектора a равна sqrt(0*0+0*0+0*0)",
                               "Результат вычислений - длина |a|={}", "SQRT - квадратный корень"}),
                        test::linesBeforeConclusions(buildReport(measures, Length, values, "")));
    EXPECT_PRED_FORMAT2(sameText,
                        "Линейная комбинация векторов a и b с числами α=0 и β=0 равна "
                        "αa+βb={0*0+0*0;0*0+0*0;0*0+0*0}",
                        buildReport(measures, LinearCombination, values, "").at(0));
}

// A negative operand is bracketed however it is written, exponent forms included; a negative
// zero is written 0 and needs none; the decimal mark is the current one.
TEST_F(MeasuresReport, NegativeOperandsInBracketsDecimalsAsTyped) {
    SharedValues values;
    calculateShown(VectorByPoints, {"-1,5E-5", "-0", "0,0001", "-2,5", "1E20", "-1E20"}, values);
    EXPECT_PRED_FORMAT2(sameText,
                        "Вектор AB с началом в точке A и концом в точке B равен "
                        "B-A={(-2,5)-(-1,5E-5);1E20-0;(-1E20)-0,0001}",
                        buildReport(measures, VectorByPoints, values, "").at(0));
    calculateShown(LinearCombination, {"1", "2", "3", "4", "5", "6", "-0,5", "-1E-5"}, values);
    EXPECT_PRED_FORMAT2(sameText,
                        "Линейная комбинация векторов a и b с числами α=-0,5 и β=-1E-5 равна "
                        "αa+βb={(-0,5)*1+(-1E-5)*4;(-0,5)*2+(-1E-5)*5;(-0,5)*3+(-1E-5)*6}",
                        buildReport(measures, LinearCombination, values, "").at(0));
    setDecimalSeparator('.');
    EXPECT_PRED_FORMAT2(sameText,
                        "Линейная комбинация векторов a и b с числами α=-0.5 и β=-1E-5 равна "
                        "αa+βb={(-0.5)*1+(-1E-5)*4;(-0.5)*2+(-1E-5)*5;(-0.5)*3+(-1E-5)*6}",
                        buildReport(measures, LinearCombination, values, "").at(0));
}

// The report describes the shared values, whichever operation is selected now, and copies the
// result field as it stands: after a refused zero vector, the new a beside the old result.
TEST_F(MeasuresReport, ReadsTheSharedValuesAndTheResultFieldAfterANoDirection) {
    SharedValues values;
    const std::string shown = calculateShown(UnitVector, {"3", "4", "0"}, values);
    const CalculationOutcome outcome = calculate(
        measures, UnitVector, test::neededFilled(measures, UnitVector, {"0", "0", "-0"}), values);
    ASSERT_TRUE(std::holds_alternative<NoDirection>(outcome));
    EXPECT_PRED_FORMAT2(
        sameLines,
        (Lines{"Единичный вектор (орт) вектора a равен a/|a|=(0;0;0)/sqrt(0*0+0*0+0*0)",
               "Результат вычислений - вектор a/|a|={(0,6;0,8;0)}", "SQRT - квадратный корень"}),
        test::linesBeforeConclusions(buildReport(measures, UnitVector, values, shown)));
    EXPECT_PRED_FORMAT2(sameText, "Длина вектора a равна sqrt(0*0+0*0+0*0)",
                        buildReport(measures, Length, values, shown).at(0));
}

// The pages share the record: the space page's a shows in this page's length, and this page's
// a in the space page's sum, whose lines stay as they were.
TEST_F(MeasuresReport, TheSpacePageShowsThroughTheSharedRecord) {
    SharedValues values;
    test::resultShown(Page::Space, Sum,
                      test::neededFilled(Page::Space, Sum, {"1", "-2", "3", "4", "5", "6"}),
                      values);
    EXPECT_PRED_FORMAT2(sameText, "Длина вектора a равна sqrt(1*1+(-2)*(-2)+3*3)",
                        buildReport(measures, Length, values, "").at(0));
    calculateShown(Length, {"-7", "0", "1"}, values);
    EXPECT_PRED_FORMAT2(sameText, "Суммой векторов а и b является вектор а+b={-7+4;0+5;1+6}",
                        buildReport(Page::Space, Sum, values, "").at(0));
}

} // namespace
} // namespace vectors
