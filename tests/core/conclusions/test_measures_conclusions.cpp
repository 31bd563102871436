// The measures page's conclusions, operation by operation, over stored inputs: the problem
// sheet's examples, exact and near decisions, zero vectors, coinciding and collinear points,
// values beyond the largest double and below the normal range; and, over many whole-number
// inputs, the radicands, kinds and collinearity against GMP's exact integers.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "conclusions/conclusions.h"
#include "conclusions/measures_conclusions.h"
#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"
#include "support/text_compare.h"

namespace vectors {
namespace {

using test::sameLines;
using Lines = std::vector<std::string>;

// One row of a table test: the name labels a failure, the values are the stored input, and lines
// is the whole expected report in order. A sentence too many or too few is therefore a failure,
// just like a wrong word.
struct Case {
    std::string name;
    SharedValues values;
    Lines lines;
};

// Leaves the points, α and β as SharedValues sets them. The length and unit vector rows pass a
// alone, since their sentences speak of no second vector.
SharedValues vectors(Vector3 a, Vector3 b = {}) {
    SharedValues values;
    values.a = a;
    values.b = b;
    return values;
}

// The third point may be left out because the rows about vector AB speak of A and B alone; the
// triangle rows give all three.
SharedValues points(Vector3 a, Vector3 b, Vector3 c = {}) {
    SharedValues values;
    values.pointA = a;
    values.pointB = b;
    values.pointC = c;
    return values;
}

// Starts from vectors() and adds the two coefficients, so a row reads in the order of αa+βb.
SharedValues combination(Vector3 a, Vector3 b, double alpha, double beta) {
    SharedValues values = vectors(a, b);
    values.alpha = alpha;
    values.beta = beta;
    return values;
}

using MeasuresConclusions = test::CommaSeparatorTest;

// Takes the operation as a plain function pointer, so one loop serves all the tables. The
// expectation is non-fatal: a failing row is reported under its name and the rows after it still
// run.
void expectRows(ReportLines (*conclusionsOf)(const SharedValues&), const std::vector<Case>& rows) {
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_PRED_FORMAT2(sameLines, row.lines, conclusionsOf(row.values));
    }
}

constexpr Vector3 zero{0, 0, 0};
// Tail for a result above the largest double. It opens with a colon and closes with the full stop,
// so in the rows it stands directly after the number, in place of the sentence's own full stop.
const std::string beyond =
    ": это больше наибольшего числа, которое хранит программа (1,79769313486232E308).";
// Put in the middle of a sentence, hence the leading space and no closing punctuation. It is
// expected where the typed decimals give zero but their stored doubles need not, as with 0,1 and
// 0,3.
const std::string rounded = " (с точностью до округления введённых чисел)";

// The rows fix when the radical is shown. A whole radicand gives √14 ≈ 3,74 or √25 = 5; a radicand
// that is not whole, such as 0,5, gives the root's value at once, and so does 40000000² + 1, which
// is above 10^15. The squares of 1,5E308 and of the least denormal do not fit a double, yet both
// lengths must come out: 1,5E308·√3 ≈ 2,598E308, and the denormal itself.
TEST_F(MeasuresConclusions, Length) {
    const std::string length = "Длина вектора a равна |a| = ";
    expectRows(
        measuresLengthConclusions,
        {
            {"(2;-1;3): √14", vectors({2, -1, 3}), {length + "√(2² + (-1)² + 3²) = √14 ≈ 3,74."}},
            {"(3;4;0): √25 = 5", vectors({3, 4, 0}), {length + "√(3² + 4² + 0²) = √25 = 5."}},
            {"(0;0;-1): √1 = 1", vectors({0, 0, -1}), {length + "√(0² + 0² + (-1)²) = √1 = 1."}},
            {"(0,5;0,5;0): the radicand is not whole",
             vectors({0.5, 0.5, 0}),
             {length + "√(0,5² + 0,5² + 0²) = 0,707106781186548."}},
            {"(1,5;2;0): a decimal root of a decimal radicand",
             vectors({1.5, 2, 0}),
             {length + "√(1,5² + 2² + 0²) = 2,5."}},
            {"zero",
             vectors(zero),
             {length + "√(0² + 0² + 0²) = 0.",
              "Вектор a нулевой: только у нулевого вектора длина равна 0, и направления у "
              "него нет."}},
            {"exponent forms in brackets",
             vectors({1e20, -1.5e-5, 0}),
             {length + "√((1E20)² + (-1,5E-5)² + 0²) = 1E20."}},
            {"1,5E308 thrice: beyond",
             vectors({1.5e308, 1.5e308, 1.5e308}),
             {length + "√((1,5E308)² + (1,5E308)² + (1,5E308)²) ≈ 2,59807621135332E308" + beyond}},
            {"denormals: below the normal range",
             vectors({4.9e-324, 0, 0}),
             {length + "√((4,94065645841247E-324)² + 0² + 0²) = 4,94065645841247E-324."}},
            {"a whole radicand of 10^15 and more is written as its root's value",
             vectors({40000000, 0, 1}),
             {length + "√(40000000² + 0² + 1²) = 40000000."}},
        });
}

// Two non-zero vectors give three sentences: the cosine, the angle and its kind; a zero vector
// gives one. For the first row a·b = 2 - 4 - 6 = -8, and -8/√(14·21) ≈ -0,4666. The kind follows
// the sign of a·b and not the printed cosine: for (1000000;1;0) and (-1;1000001;0) a·b is exactly
// 1, so the angle is acute although the cosine prints as ≈ 0 and the angle as ≈ 90°.
TEST_F(MeasuresConclusions, AngleBetween) {
    const std::string angle = "Угол между векторами a и b";
    expectRows(
        angleBetweenConclusions,
        {
            {"(2;-1;3), (1;4;-2): obtuse",
             vectors({2, -1, 3}, {1, 4, -2}),
             {"cos φ = a·b/(|a|·|b|) = -8/(√14·√21) ≈ -0,4666.", angle + " ≈ 117,81°.",
              "a·b < 0: угол между векторами a и b тупой."}},
            {"(1;0;0), (3;4;0): cos φ exactly 0,6",
             vectors({1, 0, 0}, {3, 4, 0}),
             {"cos φ = a·b/(|a|·|b|) = 3/(1·5) = 0,6.", angle + " ≈ 53,13°.",
              "a·b > 0: угол между векторами a и b острый."}},
            {"(1;1;0), (1;0;0): 45°, cos φ irrational",
             vectors({1, 1, 0}, {1, 0, 0}),
             {"cos φ = a·b/(|a|·|b|) = 1/(√2·1) ≈ 0,7071.", angle + " равен 45°.",
              "a·b > 0: угол между векторами a и b острый."}},
            {"(1;0;0), (0;1;0): right",
             vectors({1, 0, 0}, {0, 1, 0}),
             {"cos φ = a·b/(|a|·|b|) = 0/(1·1) = 0.", angle + " равен 90°.",
              "a·b = 0: векторы a и b перпендикулярны, угол прямой."}},
            {"(1;2;3), (2;4;6): codirectional, cos φ = 1",
             vectors({1, 2, 3}, {2, 4, 6}),
             {"cos φ = a·b/(|a|·|b|) = 28/(√14·√56) = 1.", angle + " равен 0°.",
              "Векторы a и b сонаправлены: a×b = 0 и a·b > 0."}},
            {"(1;2;3), (-2;-4;-6): opposite",
             vectors({1, 2, 3}, {-2, -4, -6}),
             {"cos φ = a·b/(|a|·|b|) = -28/(√14·√56) = -1.", angle + " равен 180°.",
              "Векторы a и b противоположно направлены: a×b = 0 и a·b < 0."}},
            {"(0,1;0,2;0,3), (0,3;0,6;0,9): codirectional within the rounding",
             vectors({0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}),
             {"cos φ = a·b/(|a|·|b|) = 0,42/(0,374165738677394·1,12249721603218) ≈ 1.",
              angle + " ≈ 0°.", "Векторы a и b сонаправлены" + rounded + ": a×b ≈ 0 и a·b > 0."}},
            {"(0,1;0,3;0), (0,9;-0,3;0): perpendicular within the rounding",
             vectors({0.1, 0.3, 0}, {0.9, -0.3, 0}),
             {"cos φ = a·b/(|a|·|b|) ≈ 0.", angle + " ≈ 90°.",
              "a·b ≈ 0" + rounded + ": векторы a и b перпендикулярны, угол прямой."}},
            {"(1000000;1;0), (-1;1000001;0): exact numbers, not perpendicular",
             vectors({1000000, 1, 0}, {-1, 1000001, 0}),
             {"cos φ = a·b/(|a|·|b|) = 1/(√1000000000001·√1000002000002) ≈ 0.", angle + " ≈ 90°.",
              "a·b > 0: угол между векторами a и b острый."}},
            {"zero a",
             vectors(zero, {1, 2, 3}),
             {"Вектор a нулевой: угол между векторами a и b не определён."}},
            {"zero b",
             vectors({1, 2, 3}, zero),
             {"Вектор b нулевой: угол между векторами a и b не определён."}},
            {"zero a and b",
             vectors(zero, zero),
             {"Векторы a и b нулевые: угол между ними не определён."}},
            {"1E308 on two axes: the squares far beyond the doubles",
             vectors({1e308, 0, 0}, {1e308, 1e308, 0}),
             {"cos φ = a·b/(|a|·|b|) = 1E616/(1E308·1,4142135623731E308) ≈ 0,7071.",
              angle + " равен 45°.", "a·b > 0: угол между векторами a и b острый."}},
            {"denormals, opposite",
             vectors({4.9e-324, 0, 0}, {-4.9e-324, 0, 0}),
             {"cos φ = a·b/(|a|·|b|) = -2,44100862400528E-647/(4,94065645841247E-324·"
              "4,94065645841247E-324) = -1.",
              angle + " равен 180°.",
              "Векторы a и b противоположно направлены: a×b = 0 и a·b < 0."}},
        });
}

TEST_F(MeasuresConclusions, UnitVector) {
    // These sentences hold no numbers, so any non-zero vector must give the same three lines and
    // the rows can share one list.
    const Lines unit = {
        "Длина вектора a/|a| равна |a|/|a| = 1: это единичный вектор (орт).",
        "Вектор a/|a| сонаправлен с вектором a: это a, умноженный на положительное число 1/|a|.",
        "Координаты вектора a/|a| — косинусы углов между вектором a и осями Ox, Oy, Oz "
        "(направляющие косинусы вектора a)."};
    expectRows(
        unitVectorConclusions,
        {
            {"(3;4;0)", vectors({3, 4, 0}), unit},
            {"1E308 thrice: its length beyond the doubles", vectors({1e308, 1e308, 1e308}), unit},
            {"zero",
             vectors(zero),
             {"Вектор a нулевой: у него нет направления, и единичного вектора вдоль a "
              "нет."}},
        });
}

// For the first row a·b = -8 and |b|² = 21, so the projection is (-8/21)·(1;4;-2), and taking it
// from a leaves the perpendicular part. The fraction is expected unreduced, as in 6/4. Collinear
// vectors keep the projection line but replace the second one; perpendicular vectors and a zero
// vector leave a single sentence.
TEST_F(MeasuresConclusions, Projection) {
    const std::string along = "Векторная проекция вектора a на вектор b равна (a·b/|b|²)·b = ";
    const std::string across =
        "Составляющая вектора a, перпендикулярная вектору b, равна a - (a·b/|b|²)·b = ";
    // The last two rows go beyond the doubles at different places. With b = (1E-308;0;0) the
    // coefficient is 1/1E-616, yet multiplied by b it gives 1E308, which fits. With b = (1;2;0)
    // the coefficient 9E307 fits but its double, 1,8E308, does not, so the tail stands after the
    // projection and not after the perpendicular part (6E307;-3E307;0).
    expectRows(
        projectionConclusions,
        {
            {"(2;-1;3) on (1;4;-2)",
             vectors({2, -1, 3}, {1, 4, -2}),
             {along + "(-8/21)·b = (-0,380952380952381;-1,52380952380952;0,761904761904762).",
              across + "(2,38095238095238;0,523809523809524;2,23809523809524)."}},
            {"(3;4;5) on (2;0;0): exact parts",
             vectors({3, 4, 5}, {2, 0, 0}),
             {along + "(6/4)·b = (3;0;0).", across + "(0;4;5)."}},
            {"(1;2;3) on (2;4;6): collinear",
             vectors({1, 2, 3}, {2, 4, 6}),
             {along + "(28/56)·b = (1;2;3).",
              "Векторы a и b коллинеарны: вектор a равен своей векторной проекции, а его "
              "составляющая, перпендикулярная b, — нулевой вектор."}},
            {"(0,1;0,2;0,3) on (0,3;0,6;0,9): collinear within the rounding",
             vectors({0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}),
             {along + "(0,42/1,26)·b = (0,1;0,2;0,3).",
              "Векторы a и b коллинеарны" + rounded +
                  ": вектор a равен своей векторной проекции, а его составляющая, "
                  "перпендикулярная b, — нулевой вектор."}},
            {"(1;0;0) on (0;1;0): perpendicular",
             vectors({1, 0, 0}, {0, 1, 0}),
             {"a·b = 0: векторы a и b перпендикулярны, поэтому проекция a на b равна 0, а "
              "векторная проекция — нулевой вектор."}},
            {"(0,1;0,3;0) on (0,9;-0,3;0): perpendicular within the rounding",
             vectors({0.1, 0.3, 0}, {0.9, -0.3, 0}),
             {"a·b ≈ 0" + rounded +
              ": векторы a и b перпендикулярны, поэтому проекция a на b равна 0, а векторная "
              "проекция — нулевой вектор."}},
            {"zero a",
             vectors(zero, {1, 2, 3}),
             {"Вектор a нулевой: его проекция на любой вектор равна 0, а векторная проекция — "
              "нулевой вектор."}},
            {"zero b",
             vectors({1, 2, 3}, zero),
             {"Вектор b нулевой: у него нет направления, проекция на него не определена."}},
            {"1E308 on 1E-308: the coefficient beyond the doubles",
             vectors({1e308, 1e308, 0}, {1e-308, 0, 0}),
             {along + "(1/1E-616)·b = (1E308;0;0).", across + "(0;1E308;0)."}},
            {"(1,5E308;1,5E308;0) on (1;2;0): a coordinate of the projection beyond",
             vectors({1.5e308, 1.5e308, 0}, {1, 2, 0}),
             {along + "(4,5E308/5)·b ≈ (9E307;1,8E308;0)" + beyond, across + "(6E307;-3E307;0)."}},
        });
}

// The midpoint sentence is expected even when A and B coincide. The second point in the 0,1 row is
// the next double after 0,1, so the difference is not zero in storage but lies within the
// rounding. The last two rows part the length from the midpoint: B - A = 2E308 is too large while
// the midpoint is 0, and 1E308 + 1,5E308 is too large while its half, 1,25E308, must still be
// written.
TEST_F(MeasuresConclusions, VectorByPoints) {
    expectRows(
        vectorByPointsConclusions,
        {
            {"A(1;2;3), B(4;0;-1): √29",
             points({1, 2, 3}, {4, 0, -1}),
             {"Длина вектора AB — расстояние между точками A и B: |AB| = √(3² + (-2)² + (-4)²) = "
              "√29 ≈ 5,39.",
              "Середина отрезка AB — точка M = (A+B)/2 = (2,5;1;1)."}},
            {"A(0;0;0), B(2;3;6): a whole length",
             points(zero, {2, 3, 6}),
             {"Длина вектора AB — расстояние между точками A и B: |AB| = √(2² + 3² + 6²) = √49 "
              "= 7.",
              "Середина отрезка AB — точка M = (A+B)/2 = (1;1,5;3)."}},
            {"A = B",
             points({1, 2, 3}, {1, 2, 3}),
             {"Точки A и B совпадают: AB — нулевой вектор, его длина равна 0.",
              "Середина отрезка AB — точка M = (A+B)/2 = (1;2;3)."}},
            {"A(0,1;0;0), B(0,10000000000000002;0;0): the same point within the rounding",
             points({0.1, 0, 0}, {0.10000000000000002, 0, 0}),
             {"Точки A и B совпадают" + rounded + ": AB ≈ 0, |AB| ≈ 0.",
              "Середина отрезка AB — точка M = (A+B)/2 = (0,1;0;0)."}},
            {"A(-1E308;0;0), B(1E308;0;0): the length beyond, the midpoint 0",
             points({-1e308, 0, 0}, {1e308, 0, 0}),
             {"Длина вектора AB — расстояние между точками A и B: |AB| = √((2E308)² + 0² + 0²) ≈ "
              "2E308" +
                  beyond,
              "Середина отрезка AB — точка M = (A+B)/2 = (0;0;0)."}},
            {"A(1E308;…), B(1E308;…): the midpoint kept in range",
             points({1e308, 1e308, 0}, {1.5e308, 1e308, 0}),
             {"Длина вектора AB — расстояние между точками A и B: |AB| = √((5E307)² + 0² + 0²) = "
              "5E307.",
              "Середина отрезка AB — точка M = (A+B)/2 = (1,25E308;1E308;0)."}},
        });
}

// The first sentence is about the length, the second about direction. For 3a - 2b the vector is
// (6-2;-3-8;9+4) = (4;-11;13), and 16 + 121 + 169 = 306. The second sentence names why a term
// drops out, a zero coefficient or a zero vector, and then compares the result with the vector
// that is left.
TEST_F(MeasuresConclusions, LinearCombination) {
    const std::string length = "Длина вектора αa+βb равна |αa+βb| = ";
    const Vector3 a{2, -1, 3};
    const Vector3 b{1, 4, -2};
    expectRows(
        linearCombinationConclusions,
        {
            {"3a - 2b",
             combination(a, b, 3, -2),
             {length + "√(4² + (-11)² + 13²) = √306 ≈ 17,49.",
              "Векторы a и b не коллинеарны, а α и β не равны 0, поэтому αa+βb лежит в плоскости "
              "векторов a и b и не коллинеарен ни одному из них."}},
            {"0,5a + 0b: collinear with a",
             combination(a, b, 0.5, 0),
             {length + "√(1² + (-0,5)² + 1,5²) = 1,87082869338697.",
              "β = 0, поэтому αa+βb = αa: вектор коллинеарен вектору a и сонаправлен с ним, так "
              "как α > 0."}},
            {"-2a + 0b: opposite to a",
             combination(a, b, -2, 0),
             {length + "√((-4)² + 2² + (-6)²) = √56 ≈ 7,48.",
              "β = 0, поэтому αa+βb = αa: вектор коллинеарен вектору a и направлен "
              "противоположно ему, так как α < 0."}},
            {"0a - b: opposite to b",
             combination(a, b, 0, -1),
             {length + "√((-1)² + (-4)² + 2²) = √21 ≈ 4,58.",
              "α = 0, поэтому αa+βb = βb: вектор коллинеарен вектору b и направлен "
              "противоположно ему, так как β < 0."}},
            {"2·0 + 1,5b: a zero",
             combination(zero, b, 2, 1.5),
             {length + "√(1,5² + 6² + (-3)²) = 6,87386354243376.",
              "Вектор a нулевой, поэтому αa+βb = βb: вектор коллинеарен вектору b и сонаправлен "
              "с ним, так как β > 0."}},
            {"0a + 0b",
             combination(a, b, 0, 0),
             {"Вектор αa+βb нулевой: его длина равна 0.",
              "α = 0 и β = 0, поэтому αa+βb — нулевой вектор."}},
            {"0a + 5·0",
             combination(a, zero, 0, 5),
             {"Вектор αa+βb нулевой: его длина равна 0.",
              "α = 0 и вектор b нулевой, поэтому αa+βb — нулевой вектор."}},
            {"2(1;2;3) - (2;4;6): collinear, cancelling",
             combination({1, 2, 3}, {2, 4, 6}, 2, -1),
             {"Вектор αa+βb нулевой: его длина равна 0.",
              "Векторы a и b коллинеарны, поэтому αa+βb коллинеарен им обоим."}},
            {"3(0,1;0,2;0,3) - (0,3;0,6;0,9): zero within the rounding",
             combination({0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}, 3, -1),
             {"Вектор αa+βb нулевой" + rounded + ": |αa+βb| ≈ 0.",
              "Векторы a и b коллинеарны" + rounded + ", поэтому αa+βb коллинеарен им обоим."}},
            {"1E308(1;0;0) + 1E308(1;0;0): beyond",
             combination({1, 0, 0}, {1, 0, 0}, 1e308, 1e308),
             {length + "√((2E308)² + 0² + 0²) ≈ 2E308" + beyond,
              "Векторы a и b коллинеарны, поэтому αa+βb коллинеарен им обоим."}},
        });
}

// For the first row (1;2;0)×(3;-1;2) = (4;-2;-7) and 16 + 4 + 49 = 69, so the areas are √69 and
// √69/2. The row at 1E15 has the same triangle as the one before it and must give the same text.
// Sides of 1E-200 give 1E-400, below the least double: it must be written as a number and must not
// turn into points on one line.
TEST_F(MeasuresConclusions, TriangleArea) {
    const std::string parallelogram = "Площадь параллелограмма, построенного на векторах AB и AC,";
    const std::string triangle = "Площадь треугольника ABC";
    // Stops just before the verdict on the area, so that the exact rows can add «равна 0.» and the
    // rounded one «≈ 0.».
    const std::string line =
        ": точки A, B и C лежат на одной прямой, треугольник ABC вырожденный, его площадь ";
    expectRows(
        triangleAreaConclusions,
        {
            {"(0;0;0), (1;2;0), (3;-1;2): √69/2",
             points(zero, {1, 2, 0}, {3, -1, 2}),
             {"Векторное произведение AB×AC = (4;-2;-7).",
              parallelogram + " равна |AB×AC| = √69 ≈ 8,31.",
              triangle + " равна |AB×AC|/2 = √69/2 ≈ 4,15."}},
            {"(0;0;0), (3;0;0), (0;4;0): a right triangle of area 6",
             points(zero, {3, 0, 0}, {0, 4, 0}),
             {"Векторное произведение AB×AC = (0;0;12).", parallelogram + " равна |AB×AC| = 12.",
              triangle + " равна |AB×AC|/2 = 6."}},
            {"the same far from the origin: the terms cancel exactly",
             points({1e15, 1e15, 0}, {1e15 + 3, 1e15, 0}, {1e15, 1e15 + 4, 0}),
             {"Векторное произведение AB×AC = (0;0;12).", parallelogram + " равна |AB×AC| = 12.",
              triangle + " равна |AB×AC|/2 = 6."}},
            {"(1;2;3), (2;4;6), (3;6;9): on one line",
             points({1, 2, 3}, {2, 4, 6}, {3, 6, 9}),
             {"AB×AC = 0" + line + "равна 0."}},
            {"A = B", points({1, 2, 3}, {1, 2, 3}, {5, -1, 0}), {"AB×AC = 0" + line + "равна 0."}},
            {"(0,1;0,2;0,3), (0,2;0,4;0,6), (0,3;0,6;0,9): on one line within the rounding",
             points({0.1, 0.2, 0.3}, {0.2, 0.4, 0.6}, {0.3, 0.6, 0.9}),
             {"AB×AC ≈ 0" + rounded + line + "≈ 0."}},
            {"1E308 apart: the areas beyond",
             points(zero, {1e308, 0, 0}, {0, 1e308, 0}),
             {"Векторное произведение AB×AC ≈ (0;0;1E616)" + beyond,
              parallelogram + " ≈ 1E616" + beyond, triangle + " ≈ 5E615" + beyond}},
            {"1E-200 apart: the areas below the doubles",
             points(zero, {1e-200, 0, 0}, {0, 1e-200, 0}),
             {"Векторное произведение AB×AC ≈ (0;0;1E-400).", parallelogram + " ≈ 1E-400.",
              triangle + " ≈ 5E-401."}},
        });
}

// Over whole-number inputs every radicand is exact, so GMP's integers decide what the sentences
// say: the radicand n of √n (a length's, |AB×AC|² formed as (B − A) × (C − A)), whether n is a
// perfect square, the kind of the angle, the points on one line, the collinear combination.
class MeasuresConclusionsByIntegers : public MeasuresConclusions {
protected:
    // The seed is fixed, so a failing round can be repeated. GoogleTest makes a new fixture object
    // for each test, so each starts from the beginning of the same sequence, whichever tests ran
    // before.
    std::mt19937_64 engine{26};
    // Whole numbers from -6 to 6. The remainder is made an int before 6 is taken away; in the
    // engine's unsigned type 2 - 6 would wrap to a huge value. The range is small so that equal
    // points, perfect squares and zero products turn up by chance.
    double whole() { return static_cast<double>(static_cast<int>(engine() % 13) - 6); }
    // A braced list is evaluated from left to right, so x, y and z take the draws in that order.
    Vector3 vector() { return {whole(), whole(), whole()}; }
};

// The conversion cuts off a fraction, so the value must be whole and fit a long. The inputs here
// are at most 36 in magnitude. A negative zero, such as -0.0 from turning or scaling a vector,
// becomes plain 0.
mpz_class z(double value) {
    return mpz_class(static_cast<long>(value));
}

// u × v in exact integers. The result is the zero vector exactly when u and v are collinear, a
// zero vector counting as collinear with any other; the tests below use it that way. Swapping the
// arguments flips the signs, which matters where the coordinates are compared with the printed
// ones.
std::array<mpz_class, 3> cross(const std::array<mpz_class, 3>& u,
                               const std::array<mpz_class, 3>& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// Moves stored coordinates into GMP before any arithmetic, so the expected values share no
// rounding with the code under test.
std::array<mpz_class, 3> big(const Vector3& v) {
    return {z(v.x), z(v.y), z(v.z)};
}

// How a length whose square is n is written after «= »: «√n ≈ …», and «√n = r» after its
// sum of squares, only «r» where that is not shown; «0».
std::string writtenLength(const mpz_class& n, bool afterSquares = true) {
    if (n == 0) {
        return "0";
    }
    // GMP's integer square root is rounded down, so squaring it again gives n only for a perfect
    // square: 49 gives 7 and 7·7 = 49, while 50 also gives 7 and fails the comparison.
    const mpz_class root = sqrt(n);
    const std::string radical = "√" + n.get_str();
    if (root * root == n) {
        // A perfect square shows as «√49 = 7» after a sum of squares, but as «7» after |AB×AC|,
        // where the radical would add nothing.
        return afterSquares ? radical + " = " + root.get_str() : root.get_str();
    }
    // Two decimals are expected: for 29 the root 5,38516… becomes 538,516…, then 539, then 5,39.
    // The radicands here are small enough for a double to hold them exactly.
    return radical + " ≈ " + formatReal(std::round(std::sqrt(n.get_d()) * 100) / 100);
}

// Used as a predicate so that a failure prints both strings. The sizes are compared first because
// the subtraction is unsigned: with a longer ending it would wrap to a position far outside the
// text.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(MeasuresConclusionsByIntegers, LengthsAndAreas) {
    // Counts the triples on one line; the check after the loop proves that this branch was taken
    // at all.
    int degenerate = 0;
    for (int round = 0; round < 400; ++round) {
        // Everything expected below is worked out from the stored values, so it does not matter in
        // which order the three arguments are drawn.
        const SharedValues values = points(vector(), vector(), vector());
        const auto a = big(values.pointA);
        const auto b = big(values.pointB);
        const auto c = big(values.pointC);
        const std::array<mpz_class, 3> ab = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<mpz_class, 3> ac = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // AB comes first, as in the printed AB×AC; the other order would give the opposite
        // coordinates.
        const auto normal = cross(ab, ac);
        // The square of |AB×AC|, kept whole: the radicand that the area sentence must show, and
        // zero exactly when the points lie on one line.
        const mpz_class area2 =
            normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2];
        const mpz_class ab2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
        SCOPED_TRACE("round " + std::to_string(round));

        const ReportLines byPoints = vectorByPointsConclusions(values);
        if (ab2 == 0) {
            EXPECT_EQ(byPoints.at(0), "Точки A и B совпадают: AB — нулевой вектор, его длина "
                                      "равна 0.");
        } else {
            // Compares the end of the sentence alone, for example « = √29 ≈ 5,39.»; the sum of
            // squares before it is checked in full by the table rows.
            EXPECT_PRED2(endsWith, byPoints.at(0), " = " + writtenLength(ab2) + ".");
        }

        const ReportLines area = triangleAreaConclusions(values);
        if (area2 == 0) {
            ++degenerate;
            // Fatal, because the next line indexes the report. Points on one line must give this
            // sentence and nothing more.
            ASSERT_EQ(area.size(), 1U);
            // rfind with position 0 looks at the start of the text alone, so 0 means a matching
            // beginning. Whole inputs are exact, so «AB×AC = 0» must follow without the words
            // about rounding.
            EXPECT_EQ(area[0].rfind("AB×AC = 0: точки A, B и C лежат на одной прямой", 0), 0U);
            continue;
        }
        ASSERT_EQ(area.size(), 3U);
        EXPECT_EQ(area[0], "Векторное произведение AB×AC = (" + normal[0].get_str() + ";" +
                               normal[1].get_str() + ";" + normal[2].get_str() + ").");
        // Without the radical for perfect squares: a radicand of 144 must end in «= 12.», not «=
        // √144 = 12.». The third sentence, the halved area, is counted here and its wording is
        // left to the TriangleArea rows.
        EXPECT_PRED2(endsWith, area[1], "|AB×AC| = " + writtenLength(area2, false) + ".");
    }
    EXPECT_GT(degenerate, 0);
}

TEST_F(MeasuresConclusionsByIntegers, AngleKinds) {
    // Indexed by kind: 0 right, 1 codirectional, 2 opposite, 3 acute, 4 obtuse.
    int kinds[5] = {};
    for (int round = 0; round < 3000; ++round) {
        SharedValues values = vectors(vector(), vector());
        if (round % 5 == 0) { // collinear pairs are rare among random ones
            // The factor may be negative, which gives opposite vectors, or 0, which gives a zero b
            // that is skipped below.
            const double k = whole();
            values.b = {k * values.a.x, k * values.a.y, k * values.a.z};
        }
        if (round % 7 == 0) { // and so are perpendicular ones
            // a turned by a right angle in the xy plane: x·y + y·(-x) + z·0 = 0. In rounds
            // divisible by 35 this replaces the collinear b. When a lies along Oz the result is
            // the zero vector and the round is skipped.
            values.b = {values.a.y, -values.a.x, 0};
        }
        const auto a = big(values.a);
        const auto b = big(values.b);
        const mpz_class a2 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
        const mpz_class b2 = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
        // With a zero vector there is no cosine and the report is a single sentence, so the
        // three-line checks below would not apply; the AngleBetween rows cover that case.
        if (a2 == 0 || b2 == 0) {
            continue;
        }
        const mpz_class dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const auto product = cross(a, b);
        const bool collinear = product[0] == 0 && product[1] == 0 && product[2] == 0;
        const ReportLines lines = angleBetweenConclusions(values);
        ASSERT_EQ(lines.size(), 3U);
        std::string kind;
        int index = 0;
        // The order of these two branches is free: |a|²·|b|² = (a·b)² + |a×b|², so for non-zero
        // vectors the two products cannot both be zero.
        if (dot == 0) {
            kind = "a·b = 0: векторы a и b перпендикулярны, угол прямой.";
        } else if (collinear) {
            index = dot > 0 ? 1 : 2;
            kind = dot > 0 ? "Векторы a и b сонаправлены: a×b = 0 и a·b > 0."
                           : "Векторы a и b противоположно направлены: a×b = 0 и a·b < 0.";
        } else {
            index = dot > 0 ? 3 : 4;
            kind = dot > 0 ? "a·b > 0: угол между векторами a и b острый."
                           : "a·b < 0: угол между векторами a и b тупой.";
        }
        ++kinds[index];
        EXPECT_EQ(lines[2], kind) << lines[0];
        // cos φ exact exactly when dot/√(a²b²) is a decimal of four places: d·√(a²b²) = dot·10⁴
        // for d = the written ten-thousandths.
        const double cosine = dot.get_d() / std::sqrt(a2.get_d() * b2.get_d());
        // The cosine in ten-thousandths, the four decimals that are printed: 3/(1·5) gives 6000
        // and 1/√2 gives 7071. The double serves to find this candidate; whether it is exact is
        // decided in integers below.
        const long d = std::lround(cosine * 10000);
        const mpz_class scaled = dot * 10000;
        // Both sides are squared to be rid of the root. For 3/(1·5): 30000² = 6000²·1·25, so «=»
        // is expected; for 1/√2: 10000² = 100000000 against 7071²·2 = 99998082, so «≈». Squaring
        // loses the sign, hence the second condition. Making d an mpz_class first keeps the whole
        // product in GMP's integers.
        const bool exact =
            scaled * scaled == mpz_class(d) * d * a2 * b2 && sgn(scaled) == (d > 0) - (d < 0);
        EXPECT_PRED2(endsWith, lines[0],
                     std::string(exact ? " = " : " ≈ ") +
                         formatReal(static_cast<double>(d) / 10000) + ".");
    }
    // Makes sure the mix of random, collinear and turned pairs reached all five sentences more
    // than a few times; a change to the ranges or the seed could otherwise leave one untested
    // without notice.
    for (int count : kinds) {
        EXPECT_GT(count, 10);
    }
}

TEST_F(MeasuresConclusionsByIntegers, CombinationLengthsAndCollinearity) {
    for (int round = 0; round < 1000; ++round) {
        SharedValues values = combination(vector(), vector(), whole(), whole());
        // b = 2a makes the vectors collinear, and α = -2β then cancels the sum although neither
        // term need be zero.
        if (round % 4 == 0) {
            values.b = {2 * values.a.x, 2 * values.a.y, 2 * values.a.z};
        }
        const auto a = big(values.a);
        const auto b = big(values.b);
        const mpz_class alpha = z(values.alpha);
        const mpz_class beta = z(values.beta);
        const std::array<mpz_class, 3> r = {alpha * a[0] + beta * b[0], alpha * a[1] + beta * b[1],
                                            alpha * a[2] + beta * b[2]};
        const mpz_class r2 = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
        const ReportLines lines = linearCombinationConclusions(values);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(lines.size(), 2U);
        // A zero sum may come from vanishing terms or from cancelling ones; the first sentence is
        // the same for both, and the second tells them apart.
        if (r2 == 0) {
            EXPECT_EQ(lines[0], "Вектор αa+βb нулевой: его длина равна 0.");
        } else {
            EXPECT_PRED2(endsWith, lines[0], " = " + writtenLength(r2) + ".");
        }
        // A term vanishes through its coefficient or through its vector; the choice of the second
        // sentence depends on the term, not on which of the two was zero.
        const bool aVanishes = alpha == 0 || (a[0] == 0 && a[1] == 0 && a[2] == 0);
        const bool bVanishes = beta == 0 || (b[0] == 0 && b[1] == 0 && b[2] == 0);
        const auto product = cross(a, b);
        const bool collinear = product[0] == 0 && product[1] == 0 && product[2] == 0;
        // Vanishing terms must be tried before collinearity: a zero vector has a zero cross
        // product, so it would otherwise pass as collinear and the wrong sentence would be
        // expected.
        if (aVanishes && bVanishes) {
            EXPECT_PRED2(endsWith, lines[1], ", поэтому αa+βb — нулевой вектор.");
        } else if (aVanishes || bVanishes) {
            // Searches inside the sentence because its beginning gives the reason, such as «β = 0»
            // or «Вектор b нулевой», which varies. When βb vanishes it is αa that remains, and the
            // other way round.
            EXPECT_NE(lines[1].find(bVanishes ? "αa+βb = αa: вектор коллинеарен вектору a"
                                              : "αa+βb = βb: вектор коллинеарен вектору b"),
                      std::string::npos)
                << lines[1];
        } else {
            // The comma right after «коллинеарны» is part of the check: with the words about
            // rounding between them the beginning would not match, and whole inputs must not
            // produce those words.
            EXPECT_EQ(lines[1].rfind(collinear ? "Векторы a и b коллинеарны,"
                                               : "Векторы a и b не коллинеарны,",
                                     0),
                      0U)
                << lines[1];
        }
    }
}

// Each row of the page holds its operation's conclusions; the report ends with them.
TEST_F(MeasuresConclusions, EveryOperationOfThePageHasItsOwn) {
    // One set of inputs serves all the operations: a, b, α and β for the vector ones, A, B and C
    // for those on points. None of them is a zero or collinear case, so the conclusions are the
    // full ones.
    SharedValues values = combination({2, -1, 3}, {1, 4, -2}, 3, -2);
    values.pointA = zero;
    values.pointB = {1, 2, 0};
    values.pointC = {3, -1, 2};
    using enum Operation;
    const std::pair<Operation, ReportLines (*)(const SharedValues&)> rows[] = {
        {Length, measuresLengthConclusions},
        {AngleBetween, angleBetweenConclusions},
        {UnitVector, unitVectorConclusions},
        {Projection, projectionConclusions},
        {VectorByPoints, vectorByPointsConclusions},
        {LinearCombination, linearCombinationConclusions},
        {TriangleArea, triangleAreaConclusions},
    };
    // Ties the table to the page: an operation added to the page's description without a row here
    // fails at once.
    ASSERT_EQ(std::size(rows), pageDescription(Page::Measures).operations.size());
    for (const auto& [operation, conclusionsOf] : rows) {
        // Checks the choice of function by page and operation; the sentences themselves are tested
        // above.
        EXPECT_EQ(conclusionsFor(Page::Measures, operation, values), conclusionsOf(values));
        const ReportLines report = buildReport(Page::Measures, operation, values, "");
        const ReportLines block = conclusionsBlock(conclusionsOf(values), false);
        // Must hold before the next comparison, which steps back from the end of the report by the
        // block's size; with a shorter report that would go before its beginning.
        ASSERT_GE(report.size(), block.size());
        EXPECT_TRUE(std::equal(block.begin(), block.end(),
                               report.end() - static_cast<std::ptrdiff_t>(block.size())));
    }
}

// Not on the comma fixture: the separator is set here, before the call, because the conclusion
// function takes the values alone. The input is the first VectorByPoints row, so the one
// difference from that row's sentence is 5.39 in place of 5,39.
TEST(MeasuresConclusionsSeparator, NumbersFollowTheDecimalSeparator) {
    setDecimalSeparator('.');
    EXPECT_PRED_FORMAT2(test::sameText,
                        "Длина вектора AB — расстояние между точками A и B: |AB| = √(3² + (-2)² + "
                        "(-4)²) = √29 ≈ 5.39.",
                        vectorByPointsConclusions(points({1, 2, 3}, {4, 0, -1})).at(0));
}

} // namespace
} // namespace vectors
