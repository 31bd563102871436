// The space page's conclusions, operation by operation, over stored inputs: exact and near
// decisions, zero vectors in each place, collinear, coplanar and oriented cases, values beyond
// the largest double and below the normal range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conclusions/conclusions.h"
#include "conclusions/space_conclusions.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"
#include "support/text_compare.h"

namespace vectors {
namespace {

using test::sameLines;
using Lines = std::vector<std::string>;

// One row: the stored inputs and the whole report expected for them, line by line and in order.
// Initialisation is positional and the lines come last, so a row whose operation has no use for c
// or the number still fills them, with zero and 0.
struct Case {
    std::string name;
    Vector3 a;
    Vector3 b;
    Vector3 c;
    // 32 bits wide, so the least value -2147483648 is a possible input although its absolute value
    // does not fit the same type.
    std::int32_t number;
    Lines lines;
};

// Turns a row into the form the conclusion functions take. It starts from a default SharedValues
// and sets the four inputs a row has; the rest of SharedValues, if a conclusion ever reads it,
// stays at its defaults.
SharedValues stored(const Case& row) {
    SharedValues values;
    values.a = row.a;
    values.b = row.b;
    values.c = row.c;
    values.number = row.number;
    return values;
}

using SpaceConclusions = test::CommaSeparatorTest;

// Runs one conclusion function over a table. The functions for the different operations share one
// signature, so a plain function pointer is enough to choose the operation under test. The check
// is an EXPECT, so a row that fails does not hide the rows after it.
void expectRows(ReportLines (*conclusionsOf)(const SharedValues&), const std::vector<Case>& rows) {
    for (const Case& row : rows) {
        // A failure is reported at the one check below whichever row caused it; the trace adds the
        // row's name and ends with the iteration.
        SCOPED_TRACE(row.name);
        // The complete lists are compared, so a missing or an extra line fails the row just as a
        // wrong number does.
        EXPECT_PRED_FORMAT2(sameLines, row.lines, conclusionsOf(stored(row)));
    }
}

// Serves both as the zero vector under test and as the filler for places a row does not use.
constexpr Vector3 zero{0, 0, 0};
// The tail of a line whose number exceeds the largest double. It begins with the colon, so a row
// appends it directly after the number, where other lines end in a full stop.
const std::string beyond =
    ": это больше наибольшего числа, которое хранит программа (1,79769313486232E308).";

// Covers the length of a+b and the line that may follow it. The parallelogram rule appears for
// vectors that span one and is absent for collinear vectors and for a zero b; opposite vectors get
// b = -a instead, but two zero vectors do not.
TEST_F(SpaceConclusions, Sum) {
    // A whole squared length is shown as a root: (5;7;9) gives 25+49+81 = 155, so √155 ≈ 12,45,
    // while 9+16 = 25 gives plain 5. With 0,5 twice the square is 0,5, not whole, and only the
    // decimal is printed. The neighbouring doubles near 0,1 leave a sum of about 1,4E-17, hence
    // the wording about rounding. In the last row each sum 2E308 already exceeds a double, so the
    // length 2,83E308 cannot come from adding the coordinates as doubles.
    expectRows(
        spaceSumConclusions,
        {
            {"(1;2;3)+(4;5;6)",
             {1, 2, 3},
             {4, 5, 6},
             zero,
             0,
             {"Длина вектора a+b равна √155 ≈ 12,45.",
              "По правилу параллелограмма a+b — диагональ параллелограмма, построенного "
              "на векторах a и b, отложенных от одной точки."}},
            {"(1;2;3)+(-1;-2;-3) opposite",
             {1, 2, 3},
             {-1, -2, -3},
             zero,
             0,
             {"Вектор a+b нулевой: его длина равна 0.", "Векторы a и b противоположны: b = -a."}},
            {"zero a and b", zero, zero, zero, 0, {"Вектор a+b нулевой: его длина равна 0."}},
            {"(0,1;0;0)+(-0,10000000000000002;0;0) opposite within the rounding",
             {0.1, 0, 0},
             {-0.10000000000000002, 0, 0},
             zero,
             0,
             {"Вектор a+b нулевой (с точностью до округления введённых чисел): |a+b| ≈ 0.",
              "Векторы a и b противоположны: b = -a."}},
            {"(3;4;0)+0: a whole length, no parallelogram",
             {3, 4, 0},
             zero,
             zero,
             0,
             {"Длина вектора a+b равна 5."}},
            {"(1;2;3)+(2;4;6) collinear: no parallelogram",
             {1, 2, 3},
             {2, 4, 6},
             zero,
             0,
             {"Длина вектора a+b равна √126 ≈ 11,22."}},
            {"(0,5;0,5;0)+(0;0;0): not a whole square",
             {0.5, 0.5, 0},
             zero,
             zero,
             0,
             {"Длина вектора a+b равна 0,707106781186548."}},
            {"(1E308;1E308;0)+(1E308;1E308;0) beyond",
             {1e308, 1e308, 0},
             {1e308, 1e308, 0},
             zero,
             0,
             {"Длина вектора a+b ≈ 2,82842712474619E308" + beyond}},
        });
}

// Equality has two wordings. The same stored double on both sides gives an exact zero and the
// plain line, although 0,1 itself is not a binary fraction; neighbouring doubles give a tiny
// difference and the line that mentions rounding.
TEST_F(SpaceConclusions, Difference) {
    // (1;2;3)-(4;5;6) is (-3;-3;-3), whose square is 27; √27 = 5,196… is printed as 5,2, without a
    // trailing zero. In the last row the vectors are collinear and the triangle rule still
    // appears, unlike the parallelogram rule for the sum.
    expectRows(spaceDifferenceConclusions,
               {
                   {"(1;2;3)-(4;5;6)",
                    {1, 2, 3},
                    {4, 5, 6},
                    zero,
                    0,
                    {"Длина вектора a-b равна √27 ≈ 5,2.",
                     "По правилу треугольника a-b — вектор из конца b в конец a, если отложить "
                     "векторы a и b от одной точки."}},
                   {"(1;2;3)-(1;2;3) equal",
                    {1, 2, 3},
                    {1, 2, 3},
                    zero,
                    0,
                    {"Вектор a-b нулевой: векторы a и b равны."}},
                   {"(0,1;0;0)-(0,10000000000000002;0;0) equal within the rounding",
                    {0.1, 0, 0},
                    {0.10000000000000002, 0, 0},
                    zero,
                    0,
                    {"Вектор a-b нулевой (с точностью до округления введённых чисел): векторы a "
                     "и b равны."}},
                   {"(0,1;0;0)-(0,1;0;0): one stored double, exactly equal",
                    {0.1, 0, 0},
                    {0.1, 0, 0},
                    zero,
                    0,
                    {"Вектор a-b нулевой: векторы a и b равны."}},
                   {"(1E308;0;0)-(-1E308;0;0) beyond",
                    {1e308, 0, 0},
                    {-1e308, 0, 0},
                    zero,
                    0,
                    {"Длина вектора a-b ≈ 2E308" + beyond,
                     "По правилу треугольника a-b — вектор из конца b в конец a, если отложить "
                     "векторы a и b от одной точки."}},
               });
}

// The direction line comes first and follows the sign of m, the length line second. If m or a is
// zero, a single line replaces both, since the zero vector has no direction to state.
TEST_F(SpaceConclusions, NumberProduct) {
    const std::string codirectional = "Вектор m·a сонаправлен с вектором a, так как m > 0.";
    const std::string opposite = "Вектор m·a направлен противоположно вектору a, так как m < 0.";
    // The length line shows its factors when the product fits a double: 3·√14 for a whole squared
    // length, 3·0,5 for a fractional one. The factor is |m|, so -2 appears as 2. For the least
    // 32-bit number |m| is 2147483648, one more than that type holds, so negating it in 32 bits
    // would overflow. Times 1E300 it gives 2,147483648E309, beyond the doubles, and the factors
    // are left out. The number is written as -2147483647 - 1 because 2147483648 does not fit an
    // int literal.
    expectRows(
        spaceNumberProductConclusions,
        {
            {"3·(1;2;3)",
             {1, 2, 3},
             zero,
             zero,
             3,
             {codirectional, "Длина вектора m·a равна |m|·|a| = 3·√14 ≈ 11,22."}},
            {"-2·(3;4;0)",
             {3, 4, 0},
             zero,
             zero,
             -2,
             {opposite, "Длина вектора m·a равна |m|·|a| = 2·5 = 10."}},
            {"3·(0,5;0;0)",
             {0.5, 0, 0},
             zero,
             zero,
             3,
             {codirectional, "Длина вектора m·a равна |m|·|a| = 3·0,5 = 1,5."}},
            {"0·(1;2;3)", {1, 2, 3}, zero, zero, 0, {"Число m = 0, поэтому m·a — нулевой вектор."}},
            {"5·0", zero, zero, zero, 5, {"Вектор a нулевой, поэтому m·a — нулевой вектор."}},
            {"-2147483648·(1;2;3): |m| in 64 bits",
             {1, 2, 3},
             zero,
             zero,
             -2147483647 - 1,
             {opposite, "Длина вектора m·a равна |m|·|a| = 2147483648·√14 ≈ 8035148054,52."}},
            {"-2147483648·(1E300;0;0) beyond",
             {1e300, 0, 0},
             zero,
             zero,
             -2147483647 - 1,
             {opposite, "Длина вектора m·a равна |m|·|a| ≈ 2,147483648E309" + beyond}},
        });
}

// Three decisions meet here: the angle, the relation that follows from the sign of a·b, and the
// projection of a on b. Collinear vectors get the codirectional or opposite line in place of the
// acute or obtuse one.
TEST_F(SpaceConclusions, ScalarProduct) {
    // Expected also where the angle prints as ≈ 90°: the sign of a·b decides this line, not the
    // rounded angle.
    const std::string acute = "a·b > 0: угол между векторами a и b острый.";
    // The wording for an exact zero; the row that is zero within the rounding spells out its own
    // text with ≈.
    const std::string perpendicular = "a·b = 0: векторы a и b перпендикулярны, угол прямой.";
    // The near row has a·b = -1000000 + 1000001 = 1, which is positive however close the angle is
    // to 90°, so it stays acute. In the row with 0,1 and 0,3 the decimals give 0,09 - 0,09 = 0 but
    // the stored doubles do not quite, so angle, relation and projection are stated with ≈. A zero
    // a keeps the projection line, as 0/|b| is 0; a zero b drops it, as it would divide by zero.
    // The square of 4,9E-324 underflows to 0 in doubles, yet that row must not be taken for zero
    // vectors.
    expectRows(
        spaceScalarProductConclusions,
        {
            {"(1;2;3)·(4;5;6) acute",
             {1, 2, 3},
             {4, 5, 6},
             zero,
             0,
             {"Угол между векторами a и b ≈ 12,93°.", acute,
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = 3,64673844670841."}},
            {"(1;0;0)·(0;1;0) perpendicular exactly",
             {1, 0, 0},
             {0, 1, 0},
             zero,
             0,
             {"Угол между векторами a и b равен 90°.", perpendicular,
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = 0."}},
            {"(1000000;1;0)·(-1;1000001;0) = 1: near but not perpendicular",
             {1000000, 1, 0},
             {-1, 1000001, 0},
             zero,
             0,
             {"Угол между векторами a и b ≈ 90°.", acute,
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = 9,999990000005E-7."}},
            {"(0,1;0,3;0)·(0,9;-0,3;0) perpendicular within the rounding",
             {0.1, 0.3, 0},
             {0.9, -0.3, 0},
             zero,
             0,
             {"Угол между векторами a и b ≈ 90°.",
              "a·b ≈ 0 (с точностью до округления введённых чисел): векторы a и b "
              "перпендикулярны, угол прямой.",
              "Скалярная проекция вектора a на вектор b ≈ 0."}},
            {"(1;2;3)·(2;4;6) codirectional",
             {1, 2, 3},
             {2, 4, 6},
             zero,
             0,
             {"Угол между векторами a и b равен 0°.",
              "Векторы a и b сонаправлены: a×b = 0 и a·b > 0.",
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = 3,74165738677394."}},
            {"(1;2;3)·(-2;-4;-6) opposite",
             {1, 2, 3},
             {-2, -4, -6},
             zero,
             0,
             {"Угол между векторами a и b равен 180°.",
              "Векторы a и b противоположно направлены: a×b = 0 и a·b < 0.",
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = -3,74165738677394."}},
            {"(-1;0;0)·(1;1;0) obtuse, exactly 135°",
             {-1, 0, 0},
             {1, 1, 0},
             zero,
             0,
             {"Угол между векторами a и b равен 135°.",
              "a·b < 0: угол между векторами a и b тупой.",
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = -0,707106781186548."}},
            {"(1;1;0)·(2;0;0) exactly 45°",
             {1, 1, 0},
             {2, 0, 0},
             zero,
             0,
             {"Угол между векторами a и b равен 45°.", acute,
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = 1."}},
            {"zero a",
             zero,
             {4, 5, 6},
             zero,
             0,
             {"Вектор a нулевой: угол между векторами a и b не определён.",
              "Скалярная проекция вектора a на вектор b равна 0."}},
            {"zero b",
             {1, 2, 3},
             zero,
             zero,
             0,
             {"Вектор b нулевой: угол между векторами a и b не определён."}},
            {"zero a and b",
             zero,
             zero,
             zero,
             0,
             {"Векторы a и b нулевые: угол между ними не определён."}},
            {"(4,9E-324;0;0)·(4,9E-324;0;0): denormals, codirectional",
             {4.9e-324, 0, 0},
             {4.9e-324, 0, 0},
             zero,
             0,
             {"Угол между векторами a и b равен 0°.",
              "Векторы a и b сонаправлены: a×b = 0 и a·b > 0.",
              "Скалярная проекция вектора a на вектор b равна a·b/|b| = 4,94065645841247E-324."}},
            {"(1,5E308;1,5E308;1,5E308) twice: the projection beyond",
             {1.5e308, 1.5e308, 1.5e308},
             {1.5e308, 1.5e308, 1.5e308},
             zero,
             0,
             {"Угол между векторами a и b равен 0°.",
              "Векторы a и b сонаправлены: a×b = 0 и a·b > 0.",
              "Скалярная проекция вектора a на вектор b ≈ 2,59807621135332E308" + beyond}},
        });
}

// A non-zero a×b gives four lines: perpendicularity, two areas and the orientation. Collinear
// vectors give one line, the same for equal and opposite directions, because a×b = 0 does not tell
// them apart. A zero vector is named first and a×b = 0 is drawn from it.
TEST_F(SpaceConclusions, VectorProduct) {
    const std::string perpendicular = "Вектор a×b перпендикулярен векторам a и b.";
    const std::string rightHanded = "Векторы a, b, a×b образуют правую тройку: координаты заданы "
                                    "в правой прямоугольной системе.";
    // Stops before the verb, since a row continues with "равна" and the formula, or with ≈ alone
    // when the area lies outside the range of the doubles. The triangle's text below works the
    // same way.
    const std::string parallelogram = "Площадь параллелограмма, построенного на векторах a и b,";
    const std::string triangle = "Площадь треугольника, построенного на векторах a и b,";
    // (1;2;3)×(4;5;6) is (-3;6;-3), with the square 9+36+9 = 54. Half of √54 is 3,674…, printed
    // 3,67; halving the printed 7,35 would give 3,675 instead. For 1E-200 on two axes the area is
    // 1E-400, which is 0 as a double: computed that way, perpendicular vectors would be reported
    // as collinear. The denormal row holds the same rule at the smallest positive double.
    expectRows(
        spaceVectorProductConclusions,
        {
            {"(1;2;3)×(4;5;6)",
             {1, 2, 3},
             {4, 5, 6},
             zero,
             0,
             {perpendicular, parallelogram + " равна |a×b| = √54 ≈ 7,35.",
              triangle + " равна |a×b|/2 = √54/2 ≈ 3,67.", rightHanded}},
            {"(1;0;0)×(0;1;0)",
             {1, 0, 0},
             {0, 1, 0},
             zero,
             0,
             {perpendicular, parallelogram + " равна |a×b| = 1.",
              triangle + " равна |a×b|/2 = 0,5.", rightHanded}},
            {"(1;2;3)×(2;4;6) collinear",
             {1, 2, 3},
             {2, 4, 6},
             zero,
             0,
             {"a×b — нулевой вектор: векторы a и b коллинеарны."}},
            {"(1;2;3)×(-1;-2;-3) collinear, opposite",
             {1, 2, 3},
             {-1, -2, -3},
             zero,
             0,
             {"a×b — нулевой вектор: векторы a и b коллинеарны."}},
            {"(0,1;0,2;0,3)×(0,3;0,6;0,9) collinear within the rounding",
             {0.1, 0.2, 0.3},
             {0.3, 0.6, 0.9},
             zero,
             0,
             {"a×b ≈ 0 (с точностью до округления введённых чисел): векторы a и b "
              "коллинеарны."}},
            {"zero a",
             zero,
             {4, 5, 6},
             zero,
             0,
             {"Вектор a нулевой: угол между векторами a и b не определён.",
              "Поэтому a×b — нулевой вектор."}},
            {"zero b",
             {1, 2, 3},
             zero,
             zero,
             0,
             {"Вектор b нулевой: угол между векторами a и b не определён.",
              "Поэтому a×b — нулевой вектор."}},
            {"(1E308;0;0)×(0;1E308;0): areas beyond",
             {1e308, 0, 0},
             {0, 1e308, 0},
             zero,
             0,
             {perpendicular, parallelogram + " ≈ 1E616" + beyond, triangle + " ≈ 5E615" + beyond,
              rightHanded}},
            {"(1E-200;0;0)×(0;1E-200;0): areas below the doubles",
             {1e-200, 0, 0},
             {0, 1e-200, 0},
             zero,
             0,
             {perpendicular, parallelogram + " ≈ 1E-400.", triangle + " ≈ 5E-401.", rightHanded}},
            {"(4,9E-324;0;0)×(0;4,9E-324;0): denormals, not collinear",
             {4.9e-324, 0, 0},
             {0, 4.9e-324, 0},
             zero,
             0,
             {perpendicular, parallelogram + " ≈ 2,44100862400528E-647.",
              triangle + " ≈ 1,22050431200264E-647.", rightHanded}},
        });
}

// The absolute value of (a, b, c) gives both volumes and its sign gives the orientation, so the
// sign must survive even where the value is beyond the doubles. A zero vector is named as the
// reason for coplanarity, whichever of the three it is.
TEST_F(SpaceConclusions, MixedProduct) {
    // Left open before the verb like the areas above: "равен" with the formula follows, or ≈ for a
    // volume beyond the doubles.
    const std::string parallelepiped = "Объём параллелепипеда, построенного на векторах a, b, c,";
    const std::string tetrahedron = "Объём тетраэдра, построенного на векторах a, b, c,";
    // For (1;2;3), (4;5;6), (7;8;10) the determinant is 1·(50-48) - 2·(40-42) + 3·(32-35) = 2+4-9
    // = -3: volume 3, tetrahedron 3/6 = 0,5, left-handed. With 9 in place of 10 it is exactly 0.
    // The 1E308 rows give 1E924, and 1E924/6 for the tetrahedron; swapping a and b there changes
    // the orientation line and leaves both volumes alone.
    expectRows(
        mixedProductConclusions,
        {
            {"(1;2;3), (4;5;6), (7;8;10) left-handed",
             {1, 2, 3},
             {4, 5, 6},
             {7, 8, 10},
             0,
             {parallelepiped + " равен |(a, b, c)| = 3.",
              tetrahedron + " равен |(a, b, c)|/6 = 0,5.", "(a, b, c) < 0: тройка a, b, c левая."}},
            {"the unit vectors right-handed",
             {1, 0, 0},
             {0, 1, 0},
             {0, 0, 1},
             0,
             {parallelepiped + " равен |(a, b, c)| = 1.",
              tetrahedron + " равен |(a, b, c)|/6 = 0,166666666666667.",
              "(a, b, c) > 0: тройка a, b, c правая."}},
            {"(1;2;3), (4;5;6), (7;8;9) coplanar",
             {1, 2, 3},
             {4, 5, 6},
             {7, 8, 9},
             0,
             {"(a, b, c) = 0: векторы a, b, c компланарны."}},
            {"(0,1;0,2;0,3), (0,4;0,5;0,6), (0,7;0,8;0,9) coplanar within the rounding",
             {0.1, 0.2, 0.3},
             {0.4, 0.5, 0.6},
             {0.7, 0.8, 0.9},
             0,
             {"(a, b, c) ≈ 0 (с точностью до округления введённых чисел): векторы a, b, c "
              "компланарны."}},
            {"zero a",
             zero,
             {4, 5, 6},
             {7, 8, 10},
             0,
             {"Вектор a нулевой, поэтому (a, b, c) = 0 и векторы a, b, c компланарны."}},
            {"zero b",
             {1, 2, 3},
             zero,
             {7, 8, 10},
             0,
             {"Вектор b нулевой, поэтому (a, b, c) = 0 и векторы a, b, c компланарны."}},
            {"zero c",
             {1, 2, 3},
             {4, 5, 6},
             zero,
             0,
             {"Вектор c нулевой, поэтому (a, b, c) = 0 и векторы a, b, c компланарны."}},
            {"1E308 on each axis, right-handed, the volumes beyond",
             {1e308, 0, 0},
             {0, 1e308, 0},
             {0, 0, 1e308},
             0,
             {parallelepiped + " ≈ 1E924" + beyond,
              tetrahedron + " ≈ 1,66666666666667E923" + beyond,
              "(a, b, c) > 0: тройка a, b, c правая."}},
            {"a and b swapped, left-handed",
             {0, 1e308, 0},
             {1e308, 0, 0},
             {0, 0, 1e308},
             0,
             {parallelepiped + " ≈ 1E924" + beyond,
              tetrahedron + " ≈ 1,66666666666667E923" + beyond,
              "(a, b, c) < 0: тройка a, b, c левая."}},
        });
}

// The volume is the exact determinant: 10^15·1 − 1·(10^15 + 1) = −1, however large its terms.
TEST_F(SpaceConclusions, AUnitVolumeBesideLargeTermsIsKept) {
    SharedValues values;
    values.a = {1e15, 1, 0};
    // 1e15 + 1 is below 2^53, so the double holds it exactly and the inputs themselves bring in no
    // rounding.
    values.b = {1e15 + 1, 1, 0};
    values.c = {0, 0, 1};
    // The lines carry no wording about rounding: a determinant of -1 must not be taken for 0 next
    // to terms of 10^15, and its sign still decides the orientation.
    EXPECT_PRED_FORMAT2(sameLines,
                        (Lines{"Объём параллелепипеда, построенного на векторах a, b, c, равен "
                               "|(a, b, c)| = 1.",
                               "Объём тетраэдра, построенного на векторах a, b, c, равен "
                               "|(a, b, c)|/6 = 0,166666666666667.",
                               "(a, b, c) < 0: тройка a, b, c левая."}),
                        mixedProductConclusions(values));
}

// Stands outside the fixture and sets no separator, so it relies on the period being in force when
// it runs; a test that left the comma behind would break it. The suite has its own name because
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(SpaceConclusionsSeparator, NumbersFollowTheDecimalSeparator) {
    SharedValues values;
    values.a = {1, 2, 3};
    values.b = {4, 5, 6};
    // Only the first line holds a fractional number. With at(), an empty report becomes a reported
    // exception instead of an invalid read.
    EXPECT_PRED_FORMAT2(test::sameText, "Длина вектора a-b равна √27 ≈ 5.2.",
                        spaceDifferenceConclusions(values).at(0));
}

} // namespace
} // namespace vectors
