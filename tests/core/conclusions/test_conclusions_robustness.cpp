// The conclusions as the report uses them: over any stored record they raise nothing, leave
// the floating-point environment as it was and write no infinity; they read the inputs of the
// selected operation only, never the results, whichever operation stored them; the block
// starts with its heading and, after a failed calculation, the warning.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/float_environment.h"
#include "conclusions/conclusions.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"
#include "support/text_compare.h"

namespace vectors {
namespace {

using test::sameLines;
using Lines = std::vector<std::string>;

struct OperationOnPage {
    Page page;
    Operation operation;
};

const std::vector<OperationOnPage> everyOperation = {
    {Page::Space, Operation::Sum},
    {Page::Space, Operation::Difference},
    {Page::Space, Operation::NumberProduct},
    {Page::Space, Operation::ScalarProduct},
    {Page::Space, Operation::VectorProduct},
    {Page::Space, Operation::MixedProduct},
    {Page::Plane, Operation::Sum},
    {Page::Plane, Operation::Difference},
    {Page::Plane, Operation::NumberProduct},
    {Page::Plane, Operation::ScalarProduct},
    {Page::Plane, Operation::VectorProduct},
    {Page::Plane, Operation::Length},
    {Page::Measures, Operation::Length},
    {Page::Measures, Operation::AngleBetween},
    {Page::Measures, Operation::UnitVector},
    {Page::Measures, Operation::Projection},
    {Page::Measures, Operation::VectorByPoints},
    {Page::Measures, Operation::LinearCombination},
    {Page::Measures, Operation::TriangleArea},
};

// Coordinates of every magnitude: small whole numbers and decimals, the largest doubles,
// denormals, zeros, and any finite bit pattern.
double anyCoordinate(std::mt19937_64& engine) {
    switch (engine() % 7) {
    case 0:
        return 0;
    case 1:
        return static_cast<double>(static_cast<int>(engine() % 21) - 10);
    case 2:
        return static_cast<double>(static_cast<int>(engine() % 2001) - 1000) / 10;
    case 3:
        return (engine() % 2 == 0 ? 1 : -1) * std::numeric_limits<double>::max() /
               static_cast<double>(1 + engine() % 3);
    case 4:
        return (engine() % 2 == 0 ? 1 : -1) * std::numeric_limits<double>::denorm_min() *
               static_cast<double>(1 + engine() % 1000);
    default: {
        const std::uint64_t bits = engine();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : 1.0;
    }
    }
}

TEST(ConclusionsRobustness, AnyRecordGivesSentencesAndRaisesNothing) {
    setDecimalSeparator(',');
    std::mt19937_64 engine(2718);
    for (int round = 0; round < 1500; ++round) {
        SharedValues values;
        for (Vector3* v :
             {&values.a, &values.b, &values.c, &values.pointA, &values.pointB, &values.pointC}) {
            *v = {anyCoordinate(engine), anyCoordinate(engine), anyCoordinate(engine)};
        }
        values.alpha = anyCoordinate(engine);
        values.beta = anyCoordinate(engine);
        values.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(engine()));
        values.angle = static_cast<std::int32_t>(static_cast<std::uint32_t>(engine()));
        for (const OperationOnPage& row : everyOperation) {
            std::feclearexcept(FE_ALL_EXCEPT);
            ReportLines lines;
            ASSERT_NO_THROW(lines = conclusionsFor(row.page, row.operation, values))
                << "round " << round;
            ASSERT_NO_THROW(planeAngleHint(row.operation, values));
            ASSERT_FALSE(lines.empty());
            for (const std::string& line : lines) {
                ASSERT_EQ(line.back(), '.') << line;
                ASSERT_EQ(line.find("INF"), std::string::npos) << line;
                ASSERT_EQ(line.find("NAN"), std::string::npos) << line;
            }
            ASSERT_EQ(floatEnvironmentFault(), "");
            // An overflow to infinity or an invalid operation would have left its flag.
            ASSERT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO), 0) << "round " << round;
        }
    }
    setDecimalSeparator('.');
}

TEST(ConclusionsRobustness, OperationsAPageLacksHaveNone) {
    const SharedValues values;
    EXPECT_EQ(conclusionsFor(Page::Space, Operation::Length, values), ReportLines{});
    EXPECT_EQ(conclusionsFor(Page::Plane, Operation::MixedProduct, values), ReportLines{});
}

// The results, the scalar and the plot's fields never enter the conclusions.
TEST(ConclusionsRobustness, TheResultsDoNotEnter) {
    SharedValues values;
    values.a = {1, 2, 3};
    values.b = {4, 5, 6};
    values.c = {7, 8, 10};
    values.number = 3;
    values.angle = 60;
    values.pointA = {1, 0, 2};
    values.pointB = {-3, 4, 1};
    values.pointC = {2, 2, -5};
    values.alpha = 1.5;
    values.beta = -2;
    SharedValues altered = values;
    altered.r = {99, -98, 97};
    altered.scalar = 96;
    altered.plotCenter = 95;
    altered.plotMax = 94;
    altered.plotScale = 93;
    altered.arrowAngle = 92;
    altered.barb1X = altered.barb1Y = altered.barb2X = altered.barb2Y = 91;
    for (const OperationOnPage& row : everyOperation) {
        EXPECT_EQ(conclusionsFor(row.page, row.operation, altered),
                  conclusionsFor(row.page, row.operation, values));
    }
}

InputTexts filled(std::initializer_list<std::pair<Role, const char*>> texts) {
    InputTexts input;
    for (auto [role, text] : texts) {
        input.set(role, text);
    }
    return input;
}

// The report is asked for the selected operation after another one was calculated: the
// conclusions describe the stored inputs for the selected one, as the formula line does, and
// not the result shown.
TEST(ConclusionsRobustness, TheSelectedOperationNotTheLastCalculated) {
    using enum Role;
    SharedValues values;
    calculate(Page::Plane, Operation::ScalarProduct,
              filled({{Ax, "9"}, {Ay, "9"}, {Bx, "9"}, {By, "9"}, {Angle, "60"}}), values);
    calculate(Page::Plane, Operation::Sum, filled({{Ax, "2"}, {Ay, "0"}, {Bx, "3"}, {By, "4"}}),
              values);
    SharedValues inputsOnly;
    inputsOnly.a = {2, 0, 0};
    inputsOnly.b = {3, 4, 0};
    inputsOnly.angle = 60;
    EXPECT_EQ(conclusionsFor(Page::Plane, Operation::ScalarProduct, values),
              conclusionsFor(Page::Plane, Operation::ScalarProduct, inputsOnly));
    EXPECT_EQ(planeAngleHint(Operation::ScalarProduct, values),
              "Угол не согласуется с координатами: по ним результат равен 6");

    calculate(Page::Space, Operation::ScalarProduct,
              filled({{Ax, "1"}, {Ay, "2"}, {Az, "3"}, {Bx, "2"}, {By, "4"}, {Bz, "6"}}), values);
    EXPECT_PRED_FORMAT2(sameLines, (Lines{"a×b — нулевой вектор: векторы a и b коллинеарны."}),
                        conclusionsFor(Page::Space, Operation::VectorProduct, values));
}

// The report of every operation of every page: the lines it always had, then the block.
TEST(ConclusionsRobustness, EveryReportEndsWithTheBlock) {
    SharedValues values;
    values.a = {1, 2, 3};
    values.b = {4, 5, 6};
    values.c = {7, 8, 10};
    values.number = 3;
    values.angle = 60;
    for (const OperationOnPage& row : everyOperation) {
        const ReportLines report = buildReport(row.page, row.operation, values, "7");
        ReportLines expected = test::linesBeforeConclusions(report);
        EXPECT_EQ(expected.size(),
                  operationRow(row.page, row.operation).extraLine.empty() ? 2U : 3U);
        const ReportLines block =
            conclusionsBlock(conclusionsFor(row.page, row.operation, values), false);
        expected.insert(expected.end(), block.begin(), block.end());
        EXPECT_EQ(report, expected);
    }
}

// After a calculation that stopped on a failure, the page's reports warn first in the block;
// the other page's do not, and the next calculation that succeeds ends the warning.
TEST(ConclusionsRobustness, AFailedCalculationIsSaidFirst) {
    using enum Role;
    SharedValues values;
    calculate(Page::Plane, Operation::Sum, filled({{Ax, "1"}, {Ay, "2"}, {Bx, "3"}, {By, "4"}}),
              values);
    EXPECT_THROW(calculate(Page::Plane, Operation::Sum,
                           filled({{Ax, "5"}, {Ay, "6"}, {Bx, "x"}, {By, "8"}}), values),
                 ConversionError);
    const ReportLines failed = buildReport(Page::Plane, Operation::Sum, values, "(4;6)");
    ASSERT_GE(failed.size(), 4U);
    EXPECT_EQ(failed[2], conclusionsHeading);
    EXPECT_EQ(failed[3], failedCalculationSentence);
    // a = (5;6) new, b = (3;4) from before: the facts are those of the stored values.
    EXPECT_EQ(failed.at(4), "Длина вектора a+b равна √164 ≈ 12.81.");
    const ReportLines space = buildReport(Page::Space, Operation::Sum, values, "");
    EXPECT_EQ(std::count(space.begin(), space.end(), std::string(failedCalculationSentence)), 0);

    calculate(Page::Plane, Operation::Sum, filled({{Ax, "1"}, {Ay, "2"}, {Bx, "3"}, {By, "4"}}),
              values);
    const ReportLines again = buildReport(Page::Plane, Operation::Sum, values, "(4;6)");
    EXPECT_EQ(std::count(again.begin(), again.end(), std::string(failedCalculationSentence)), 0);
}

TEST(ConclusionsRobustness, TheBlockHeadingWarningAndFacts) {
    const ReportLines facts = {"Длина вектора a+b равна 5."};
    EXPECT_PRED_FORMAT2(sameLines, (Lines{"Выводы:", "Длина вектора a+b равна 5."}),
                        conclusionsBlock(facts, false));
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Выводы:",
                               "Последнее вычисление на этой странице не удалось: числа выше и "
                               "выводы ниже могут относиться к разным вычислениям.",
                               "Длина вектора a+b равна 5."}),
                        conclusionsBlock(facts, true));
}

// The new sentences name the vectors with Latin letters only: no Cyrillic а or с stands beside
// a sign or a bracket for a or c (as words, «а» and «с» are Russian).
TEST(ConclusionsRobustness, VectorNamesAreLatin) {
    SharedValues values;
    values.a = {1, 2, 3};
    values.b = {4, 5, 7};
    values.c = {7, 8, 10};
    values.number = 2;
    values.angle = 10;
    for (const OperationOnPage& row : everyOperation) {
        for (const std::string& line : conclusionsFor(row.page, row.operation, values)) {
            for (const char* lookalike : {"а·", "·а", "а×", "×а", "а+", "+а", "а-", "-а", "|а|",
                                          "mа", "m·а", "(а,", " с)", "а.x", "а.y"}) {
                EXPECT_EQ(line.find(lookalike), std::string::npos) << line;
            }
        }
    }
}

} // namespace
} // namespace vectors
