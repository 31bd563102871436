// The plane page's conclusions: the coordinate-wise operations and the length over the stored x
// and y alone, and the scalar and vector products of the typed angle, with what the coordinates
// give and whether the two agree (the hint under the result field included).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conclusions/conclusions.h"
#include "conclusions/plane_conclusions.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"
#include "support/text_compare.h"

namespace vectors {
namespace {

using test::sameLines;
using Lines = std::vector<std::string>;

// Builds the input of one row with both z at 0 and every field not passed left at its default. The
// angle is a whole number of degrees and may be negative or beyond a full turn, as in the rows
// with -45 and 405. The angle and the number default to 0, so rows whose operation does not use
// them can leave them out.
SharedValues plane(double ax, double ay, double bx, double by, std::int32_t angle = 0,
                   std::int32_t number = 0) {
    SharedValues values;
    values.a = {ax, ay, 0};
    values.b = {bx, by, 0};
    values.angle = angle;
    values.number = number;
    return values;
}

using PlaneConclusions = test::CommaSeparatorTest;

// Tail of a sentence that reports a value too large for a double. It begins with the colon, so it
// is appended straight after the approximate value, as in "≈ -2E400" + beyond. The limit is the
// largest double at 15 significant digits, with a decimal comma.
const std::string beyond =
    ": это больше наибольшего числа, которое хранит программа (1,79769313486232E308).";

// The plane page reads x and y only: what the space page left in z changes nothing.
TEST_F(PlaneConclusions, CoordinatewiseOperationsReadXAndYOnly) {
    // The number -3 covers both effects of a negative m: the direction flips, and the length takes
    // |m|, giving 3·√5 ≈ 6,71 for a = (1;2). The sum is (4;6) with length √52, the difference
    // (-2;-2) with length √8.
    SharedValues values = plane(1, 2, 3, 4, 0, -3);
    // A nonzero c must leave every expected line as it is, since these three operations involve a,
    // b and m alone.
    values.c = {7, 8, 9};
    SharedValues withZ = values;
    // These z values would show in each length if they were read: √56 in place of √52 for the sum,
    // √152 in place of √8 for the difference, and 3·√30 in place of 3·√5 for the product.
    withZ.a.z = 5;
    withZ.b.z = -7;
    // The three functions share one signature, so plain function pointers let a single loop check
    // each of them against both inputs.
    const std::vector<std::pair<ReportLines (*)(const SharedValues&), Lines>> rows = {
        {planeSumConclusions,
         {"Длина вектора a+b равна √52 ≈ 7,21.",
          "По правилу параллелограмма a+b — диагональ параллелограмма, построенного на векторах "
          "a и b, отложенных от одной точки."}},
        {planeDifferenceConclusions,
         {"Длина вектора a-b равна √8 ≈ 2,83.",
          "По правилу треугольника a-b — вектор из конца b в конец a, если отложить векторы a и "
          "b от одной точки."}},
        {planeNumberProductConclusions,
         {"Вектор m·a направлен противоположно вектору a, так как m < 0.",
          "Длина вектора m·a равна |m|·|a| = 3·√5 ≈ 6,71."}},
    };
    for (const auto& [conclusionsOf, lines] : rows) {
        EXPECT_PRED_FORMAT2(sameLines, lines, conclusionsOf(values));
        // The expected lines are the same ones as for the flat input, which is what proves that z
        // is ignored.
        EXPECT_PRED_FORMAT2(sameLines, lines, conclusionsOf(withZ));
    }
    // a = (0;0;5) is the plane's zero vector.
    SharedValues upright = plane(0, 0, 3, 4);
    // Read in space, this vector would have length 5 and the unit vector (0;0;1), so the expected
    // line appears only if the zero check looks at x and y alone. The vector b is nonzero and must
    // not matter.
    upright.a.z = 5;
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Вектор a нулевой: у него нет направления, и единичного вектора "
                               "вдоль a нет."}),
                        lengthConclusions(upright));
}

// A nonzero a gives the unit vector line, and a line about the length comes before it only when
// the length does not fit a double. A zero a gives one line saying why there is no unit vector.
TEST_F(PlaneConclusions, Length) {
    struct Case {
        std::string name;
        SharedValues values;
        Lines lines;
    };
    const std::string unit = "Единичный вектор того же направления, что и a: a/|a| ";
    // The extreme rows rule out a plain sqrt(x·x + y·y). For 1E308 the squares overflow although
    // the length, about 1,41E308, still fits; for 1,5E308 the length 2,12E308 itself does not, yet
    // the unit vector is still due. The square of 4,9E-324 underflows to 0, which would make a
    // nonzero vector look like the zero one. Coordinates are shown with 15 significant digits, so
    // 1/√2 ends in 548.
    const std::vector<Case> rows = {
        {"(3;4)", plane(3, 4, 0, 0), {unit + "= (0,6;0,8)."}},
        {"(-1;1)", plane(-1, 1, 0, 0), {unit + "= (-0,707106781186548;0,707106781186548)."}},
        {"zero a",
         plane(0, 0, 1, 1),
         {"Вектор a нулевой: у него нет направления, и единичного вектора вдоль a нет."}},
        {"(1E308;1E308): the length fits",
         plane(1e308, 1e308, 0, 0),
         {unit + "= (0,707106781186548;0,707106781186548)."}},
        {"(1,5E308;1,5E308): the length beyond",
         plane(1.5e308, 1.5e308, 0, 0),
         {"Длина вектора a ≈ 2,12132034355964E308" + beyond,
          unit + "= (0,707106781186548;0,707106781186548)."}},
        {"(4,9E-324;0): a denormal", plane(4.9e-324, 0, 0, 0), {unit + "= (1;0)."}},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_PRED_FORMAT2(sameLines, row.lines, lengthConclusions(row.values));
    }
}

// Expected when a.x·b.y - a.y·b.x is above 0, as for (2;0) and (3;4), where it is 8.
const std::string counterclockwise =
    "Она положительна: кратчайший поворот от a к b идёт против часовой стрелки.";
// Expected when the same difference is below 0, as for (1;1) and (3;0), where it is -3. A zero
// difference gets neither sentence: nonzero vectors are called collinear instead, and with a zero
// vector nothing is added.
const std::string clockwise =
    "Она отрицательна: кратчайший поворот от a к b идёт по часовой стрелке.";

// One input with its full list of lines, in order: the formula with the typed angle, a note if a
// length overflows, the angle by the coordinates or why there is none, a·b, the oriented area,
// what its sign means, and last the disagreement. Lines that do not apply are absent, so the
// length of the list is checked as well.
struct ProductCase {
    std::string name;
    SharedValues values;
    Lines lines;
};

// Takes the conclusions function as a parameter so that both products use the same loop. A failed
// row does not stop the others, and the trace names the row that failed.
void expectProductRows(ReportLines (*conclusionsOf)(const SharedValues&),
                       const std::vector<ProductCase>& rows) {
    for (const ProductCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_PRED_FORMAT2(sameLines, row.lines, conclusionsOf(row.values));
    }
}

// The cosine is even, so the typed angle may match the angle between the vectors with either sign:
// 315° is -45° and agrees with 45°. Agreement is to the whole degree, so 53° fits 53,13° while 60°
// adds the disagreement line. With a zero vector there is no angle to contradict, and that line is
// absent.
TEST_F(PlaneConclusions, ScalarProduct) {
    // Several rows depend on careful arithmetic. For (0,1;0,3) and (0,9;-0,3) the decimals cancel,
    // 0,09 - 0,09, but their doubles are inexact, so the zero is reported as approximate. With
    // 1E200 each product is 1E400, beyond a double, and plain arithmetic would subtract
    // infinities; a·b must still be exactly 0, and the area -2E400 must keep its sign for the
    // clockwise line. The 405° row also shows that a reduced angle is spelled out and then used in
    // the formula.
    expectProductRows(
        planeScalarProductConclusions,
        {
            {"(2;0), (3;4) at 60°: the coordinates make 53,13°",
             plane(2, 0, 3, 4, 60),
             {"Результат — скалярное произведение векторов длиной 2 и 5 под углом 60°: "
              "|a|·|b|·cos 60°.",
              "По координатам угол между векторами a и b ≈ 53,13°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 2·3 + 0·4 = 6.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 2·4 - "
              "0·3 = 8.",
              counterclockwise,
              "Введённый угол 60° не согласуется с координатами: результат верен для векторов "
              "таких длин под углом 60°, а по координатам a·b = 6."}},
            {"(2;0), (3;4) at 53°: a whole degree rounding 53,13° agrees",
             plane(2, 0, 3, 4, 53),
             {"Результат — скалярное произведение векторов длиной 2 и 5 под углом 53°: "
              "|a|·|b|·cos 53°.",
              "По координатам угол между векторами a и b ≈ 53,13°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 2·3 + 0·4 = 6.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 2·4 - "
              "0·3 = 8.",
              counterclockwise}},
            {"(3;0), (1;1) at 315°: the cosine of 45°",
             plane(3, 0, 1, 1, 315),
             {"Результат — скалярное произведение векторов длиной 3 и √2 ≈ 1,41 под углом "
              "315°: |a|·|b|·cos 315°.",
              "По координатам угол между векторами a и b равен 45°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 3·1 + 0·1 = 3.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 3·1 - "
              "0·1 = 3.",
              counterclockwise}},
            {"(1;1), (3;0) at 405°, that is 45°",
             plane(1, 1, 3, 0, 405),
             {"Результат — скалярное произведение векторов длиной √2 ≈ 1,41 и 3 под углом "
              "405°, то есть 45°: |a|·|b|·cos 45°.",
              "По координатам угол между векторами a и b равен 45°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1·3 + 1·0 = 3.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 1·0 - "
              "1·3 = -3.",
              clockwise}},
            {"(1;2), (-2;1) at 0°: perpendicular coordinates",
             plane(1, 2, -2, 1, 0),
             {"Результат — скалярное произведение векторов длиной √5 ≈ 2,24 и √5 ≈ 2,24 под "
              "углом 0°: |a|·|b|·cos 0°.",
              "По координатам угол между векторами a и b равен 90°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1·(-2) + 2·1 = 0.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 1·1 - "
              "2·(-2) = 5.",
              counterclockwise,
              "Введённый угол 0° не согласуется с координатами: результат верен для векторов "
              "таких длин под углом 0°, а по координатам a·b = 0."}},
            {"(1;2), (2;4) at 0°: collinear",
             plane(1, 2, 2, 4, 0),
             {"Результат — скалярное произведение векторов длиной √5 ≈ 2,24 и √20 ≈ 4,47 под "
              "углом 0°: |a|·|b|·cos 0°.",
              "По координатам угол между векторами a и b равен 0°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1·2 + 2·4 = 10.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 1·4 - "
              "2·2 = 0.",
              "Она равна 0: векторы a и b коллинеарны."}},
            {"(0,1;0,3), (0,9;-0,3) at 90°: perpendicular within the rounding",
             plane(0.1, 0.3, 0.9, -0.3, 90),
             {"Результат — скалярное произведение векторов длиной 0,316227766016838 и "
              "0,948683298050514 под углом 90°: |a|·|b|·cos 90°.",
              "По координатам угол между векторами a и b ≈ 90°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 0,1·0,9 + 0,3·(-0,3) ≈ 0 (с точностью "
              "до округления введённых чисел).",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = "
              "0,1·(-0,3) - 0,3·0,9 = -0,3.",
              clockwise}},
            {"zero a",
             plane(0, 0, 3, 4, 60),
             {"Результат — скалярное произведение векторов длиной 0 и 5 под углом 60°: "
              "|a|·|b|·cos 60°.",
              "Вектор a нулевой: угол между векторами a и b не определён.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 0·3 + 0·4 = 0.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 0·4 - "
              "0·3 = 0."}},
            {"zero b",
             plane(3, 4, 0, 0, 60),
             {"Результат — скалярное произведение векторов длиной 5 и 0 под углом 60°: "
              "|a|·|b|·cos 60°.",
              "Вектор b нулевой: угол между векторами a и b не определён.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 3·0 + 4·0 = 0.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 3·0 - "
              "4·0 = 0."}},
            {"(1E200;1E200), (1E200;-1E200) at 90°: the area beyond",
             plane(1e200, 1e200, 1e200, -1e200, 90),
             {"Результат — скалярное произведение векторов длиной 1,4142135623731E200 и "
              "1,4142135623731E200 под углом 90°: |a|·|b|·cos 90°.",
              "По координатам угол между векторами a и b равен 90°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1E200·1E200 + 1E200·(-1E200) = 0.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = "
              "1E200·(-1E200) - 1E200·1E200 ≈ -2E400" +
                  beyond,
              clockwise}},
            {"(1,5E308;1,5E308), (1;0): a length beyond",
             plane(1.5e308, 1.5e308, 1, 0, 45),
             {"Результат — скалярное произведение векторов длиной ≈ 2,12132034355964E308 и 1 под "
              "углом 45°: |a|·|b|·cos 45°.",
              "Длина вектора a больше наибольшего числа, которое хранит программа "
              "(1,79769313486232E308).",
              "По координатам угол между векторами a и b равен 45°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1,5E308·1 + 1,5E308·0 = 1,5E308.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = "
              "1,5E308·0 - 1,5E308·1 = -1,5E308.",
              clockwise}},
        });
}

// The sine keeps the direction of the turn, so the typed angle is compared with the oriented angle
// from a to b. For (1;1) and (3;0) that angle is -45°: typing 45° gives +3 against -3 and is
// reported, while -45° agrees. Since sin x = sin(180° - x), 127° also agrees with 53,13°, because
// 180 - 53,13 = 126,87.
TEST_F(PlaneConclusions, VectorProduct) {
    // In the last row the area 1E-200·1E-200 = 1E-400 is below the smallest positive double. It
    // must not collapse to 0, since 0 would call perpendicular vectors collinear; the value and
    // the counterclockwise line are both expected. When both vectors are zero, one plural sentence
    // covers them.
    expectProductRows(
        planeVectorProductConclusions,
        {
            {"(1;1), (3;0) at 45°: +3 typed, -3 by the coordinates",
             plane(1, 1, 3, 0, 45),
             {"Результат — векторное произведение векторов длиной √2 ≈ 1,41 и 3 под углом 45°: "
              "|a|·|b|·sin 45°.",
              "По координатам угол между векторами a и b равен 45°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1·3 + 1·0 = 3.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 1·0 - "
              "1·3 = -3.",
              clockwise,
              "Введённый угол 45° не согласуется с координатами: результат верен для векторов "
              "таких длин под углом 45°, а по координатам угол от a к b равен -45° и a.x·b.y - "
              "a.y·b.x = -3."}},
            {"(1;1), (3;0) at -45°: the oriented angle",
             plane(1, 1, 3, 0, -45),
             {"Результат — векторное произведение векторов длиной √2 ≈ 1,41 и 3 под углом -45°, "
              "то есть 315°: |a|·|b|·sin 315°.",
              "По координатам угол между векторами a и b равен 45°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1·3 + 1·0 = 3.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 1·0 - "
              "1·3 = -3.",
              clockwise}},
            {"(2;0), (3;4) at 127°: the sine of 180° - 53,13°",
             plane(2, 0, 3, 4, 127),
             {"Результат — векторное произведение векторов длиной 2 и 5 под углом 127°: "
              "|a|·|b|·sin 127°.",
              "По координатам угол между векторами a и b ≈ 53,13°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 2·3 + 0·4 = 6.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 2·4 - "
              "0·3 = 8.",
              counterclockwise}},
            {"(2;0), (3;4) at 60°",
             plane(2, 0, 3, 4, 60),
             {"Результат — векторное произведение векторов длиной 2 и 5 под углом 60°: "
              "|a|·|b|·sin 60°.",
              "По координатам угол между векторами a и b ≈ 53,13°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 2·3 + 0·4 = 6.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 2·4 - "
              "0·3 = 8.",
              counterclockwise,
              "Введённый угол 60° не согласуется с координатами: результат верен для векторов "
              "таких длин под углом 60°, а по координатам угол от a к b ≈ 53,13° и a.x·b.y - "
              "a.y·b.x = 8."}},
            {"zero a and b",
             plane(0, 0, 0, 0, 30),
             {"Результат — векторное произведение векторов длиной 0 и 0 под углом 30°: "
              "|a|·|b|·sin 30°.",
              "Векторы a и b нулевые: угол между ними не определён.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 0·0 + 0·0 = 0.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 0·0 - "
              "0·0 = 0."}},
            {"(1E-200;0), (0;1E-200) at 90°: the area below the doubles",
             plane(1e-200, 0, 0, 1e-200, 90),
             {"Результат — векторное произведение векторов длиной 1E-200 и 1E-200 под углом 90°: "
              "|a|·|b|·sin 90°.",
              "По координатам угол между векторами a и b равен 90°.",
              "По координатам a·b = a.x·b.x + a.y·b.y = 1E-200·0 + 0·1E-200 = 0.",
              "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = "
              "1E-200·1E-200 - 0·0 ≈ 1E-400.",
              counterclockwise}},
        });
}

// The hint is the short form of the disagreement line: it names the result by the coordinates,
// with "равен" for an exact value and ≈ for one known up to rounding.
TEST_F(PlaneConclusions, HintUnderTheResultField) {
    struct Case {
        std::string name;
        Operation operation;
        SharedValues values;
        // An empty optional means that no hint may be shown, which differs from an empty string.
        std::optional<std::string> hint;
    };
    // The rows sit on both sides of the rounding: 53° is 0,13° away from 53,13° and agrees, 54° is
    // 0,87° away and does not. For the vector product with the oriented angle -45°, 225° agrees
    // because 180 - (-45) = 225, while 135° has the opposite sine. For (1;0) and (2;0), 180° suits
    // the vector product, where both sines are 0, but not the scalar one, where the cosine is -1
    // and not 1.
    const std::vector<Case> rows = {
        {"scalar (2;0), (3;4) at 60°", Operation::ScalarProduct, plane(2, 0, 3, 4, 60),
         "Угол не согласуется с координатами: по ним результат равен 6"},
        {"scalar (2;0), (3;4) at 53°", Operation::ScalarProduct, plane(2, 0, 3, 4, 53),
         std::nullopt},
        {"scalar (2;0), (3;4) at 307°", Operation::ScalarProduct, plane(2, 0, 3, 4, 307),
         std::nullopt},
        {"scalar (2;0), (3;4) at 54°", Operation::ScalarProduct, plane(2, 0, 3, 4, 54),
         "Угол не согласуется с координатами: по ним результат равен 6"},
        {"scalar (3;0), (1;1) at 315°", Operation::ScalarProduct, plane(3, 0, 1, 1, 315),
         std::nullopt},
        {"scalar (0,1;0,3), (0,9;-0,3) at 0°", Operation::ScalarProduct,
         plane(0.1, 0.3, 0.9, -0.3, 0), "Угол не согласуется с координатами: по ним результат ≈ 0"},
        {"vector (1;1), (3;0) at 45°", Operation::VectorProduct, plane(1, 1, 3, 0, 45),
         "Угол не согласуется с координатами: по ним результат равен -3"},
        {"vector (1;1), (3;0) at 315°", Operation::VectorProduct, plane(1, 1, 3, 0, 315),
         std::nullopt},
        {"vector (1;1), (3;0) at 225°", Operation::VectorProduct, plane(1, 1, 3, 0, 225),
         std::nullopt},
        {"vector (1;1), (3;0) at 135°", Operation::VectorProduct, plane(1, 1, 3, 0, 135),
         "Угол не согласуется с координатами: по ним результат равен -3"},
        {"vector (1;0), (2;0) at 180°", Operation::VectorProduct, plane(1, 0, 2, 0, 180),
         std::nullopt},
        {"scalar (1;0), (2;0) at 180°", Operation::ScalarProduct, plane(1, 0, 2, 0, 180),
         "Угол не согласуется с координатами: по ним результат равен 2"},
        {"scalar with zero a", Operation::ScalarProduct, plane(0, 0, 3, 4, 60), std::nullopt},
        {"vector with zero b", Operation::VectorProduct, plane(1, 1, 0, 0, 60), std::nullopt},
        {"sum has none", Operation::Sum, plane(2, 0, 3, 4, 60), std::nullopt},
        {"length has none", Operation::Length, plane(2, 0, 3, 4, 60), std::nullopt},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(planeAngleHint(row.operation, row.values), row.hint);
        // Ties the two functions together: agreement is exactly the absence of a hint. It
        // therefore also holds for a zero vector and for operations that take no angle, where
        // there is nothing to contradict.
        EXPECT_EQ(planeAngleAgrees(row.operation, row.values), !row.hint.has_value());
    }
}

// Over integer coordinates and every typed angle of a turn either way, the agreement is
// what the angles computed here in doubles say: the typed angle rounds ±φ (scalar) or ψ or
// 180° − ψ (vector), with φ the angle between a and b and ψ the oriented one.
TEST_F(PlaneConclusions, AgreementIsRoundingTheCoordinatesAngle) {
    // The fixed seed makes repeated runs of a build draw the same coordinates, so a failure can be
    // reproduced.
    std::mt19937_64 engine(5);
    // Yields whole numbers from -10 to 10. The remainder is cast to int before the subtraction,
    // because in the engine's unsigned type 3 - 10 would wrap to a huge value.
    const auto coordinate = [&] {
        return static_cast<double>(static_cast<int>(engine() % 21) - 10);
    };
    // Shortest distance between two angles on the circle, from 0 to 180. The inner fmod keeps the
    // sign of the difference, so a turn is added and the remainder taken again to land in [0,
    // 360). For -360 and 45 the difference -405 becomes -45, then 315, and the smaller arc is 45.
    const auto distance = [](double x, double y) {
        const double d = std::fmod(std::fmod(x - y, 360.0) + 360.0, 360.0);
        return std::min(d, 360.0 - d);
    };
    int agreements = 0;
    for (int round = 0; round < 60; ++round) {
        const SharedValues base = plane(coordinate(), coordinate(), coordinate(), coordinate());
        // A zero vector has no angle and counts as agreeing with any typed one, while atan2(0, 0)
        // would give 0 and expect agreement near 0° alone.
        if ((base.a.x == 0 && base.a.y == 0) || (base.b.x == 0 && base.b.y == 0)) {
            continue;
        }
        // The two arguments are |a|·|b|·sin ψ and |a|·|b|·cos ψ, so the lengths cancel and no
        // division is needed. Both are exact for these small integers. For (2;0) and (3;4) this is
        // atan2(8, 6), about 53,13°.
        const double oriented = std::atan2(base.a.x * base.b.y - base.a.y * base.b.x,
                                           base.a.x * base.b.x + base.a.y * base.b.y) *
                                180 / std::numbers::pi;
        const double between = std::fabs(oriented);
        // Two full turns, so each direction is typed once as a negative angle and once as a
        // non-negative one, such as -45 and 315; both must give the same answer.
        for (std::int32_t typed = -360; typed < 360; ++typed) {
            SharedValues values = base;
            values.angle = typed;
            // Away from the halves, where the two computations may round apart.
            const double candidates[] = {between, -between, oriented, 180 - oriented};
            bool nearHalf = false;
            for (double candidate : candidates) {
                // One candidate near a half is enough to skip the angle for both products, even if
                // it concerns just one of them.
                nearHalf = nearHalf || std::fabs(distance(typed, candidate) - 0.5) < 1e-9;
            }
            if (nearHalf) {
                continue;
            }
            const bool scalar = distance(typed, between) <= 0.5 || distance(typed, -between) <= 0.5;
            // When a and b are collinear, the oriented angle is 0 or 180, so the two candidates
            // are 0 and 180 in either case and both are accepted.
            const bool vector =
                distance(typed, oriented) <= 0.5 || distance(typed, 180 - oriented) <= 0.5;
            // ASSERT ends the test at the first mismatch, since one wrong rule could otherwise
            // fail for thousands of angles. The message carries the coordinates and the angle
            // needed to repeat the case.
            ASSERT_EQ(planeAngleAgrees(Operation::ScalarProduct, values), scalar)
                << base.a.x << " " << base.a.y << " " << base.b.x << " " << base.b.y << " at "
                << typed;
            ASSERT_EQ(planeAngleAgrees(Operation::VectorProduct, values), vector)
                << base.a.x << " " << base.a.y << " " << base.b.x << " " << base.b.y << " at "
                << typed;
            agreements += scalar ? 1 : 0;
        }
    }
    // Guards against a loop that passes because it compared almost nothing but disagreements or
    // skipped its rounds. A round adds at most 4: an angle of 45° is matched by -315, -45, 45 and
    // 315, while 0° is matched by -360 and 0 alone.
    EXPECT_GT(agreements, 100);
}

} // namespace
} // namespace vectors
