// The measures page's operations: lengths, angles, unit vectors, projections, vectors from two
// points, linear combinations and triangle areas, each with the phases of every page (the
// emptiness test, the parse in order, the computation rounded once when stored, the overflow
// that names its value) and, for the three that need a direction, the zero vector refused
// after its fields are stored.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"

namespace vectors {
namespace {

using enum Role;
using enum Operation;
using namespace vectors::test;

// Pages are filled with typed texts and calculated, and the tests check the text shown, the fields
// written and the ways a calculation can stop. Cases of one kind are rows of a table, which a
// short test passes one by one to a helper of the test support, so a new case is a new row. Texts
// are given by position, in the order of the operation's needed roles; the last test pins that
// order, and the tables rest on it. Where one SharedValues serves several calculations, its fields
// carry over from one to the next.
constexpr Page measures = Page::Measures;

InputTexts measuresPage(Filled filled) {
    return pageTexts(measures, std::move(filled));
}

// The texts follow the needed roles, so the seventh text of a linear combination is α. The test::
// prefix is required: this function hides the three-argument one of the same name from an
// unqualified call.
InputTexts neededFilled(Operation operation, const std::vector<std::string>& inOrder) {
    return test::neededFilled(measures, operation, inOrder);
}

using Texts = std::vector<std::string>;

// The problem sheet's vectors and points.
const Texts a2m13 = {"2", "-1", "3"};
// First a, then b. a·b = 2 - 4 - 6 = -8, |a|² = 14 and |b|² = 21, which give the angle
// arccos(-8/√294) ≈ 117,81° and the projection -8/√21 ≈ -1,7457.
const Texts a2m13b14m2 = {"2", "-1", "3", "1", "4", "-2"};
const Texts pointsA123B40m1 = {"1", "2", "3", "4", "0", "-1"};
// The vectors a and b, then α = 3 and β = -2. The coordinates are 3·2 - 2·1 = 4, 3·(-1) - 2·4 =
// -11 and 3·3 - 2·(-2) = 13.
const Texts combination3a2b = {"2", "-1", "3", "1", "4", "-2", "3", "-2"};
// A at the origin, then B and C, so AB = (1;2;0) and AC = (3;-1;2). Their cross product is
// (4;-2;-7), its squared length 16 + 4 + 49 = 69, and the area √69/2.
const Texts triangle = {"0", "0", "0", "1", "2", "0", "3", "-1", "2"};

// The coordinates of two whole vectors near 2^53, collinear but for 1 in the last place: each
// product of their coordinates needs 106 bits, so with products rounded to the extended
// significand the cross product, about 1e-31 of its terms, would keep few correct digits.
const Texts nearlyCollinear = {"9007199254740991", "9007199254740990", "1",
                               "9007199254740990", "9007199254740989", "1"};

using MeasuresOperations = CommaSeparatorTest;

// Each row gives a label, the operation, its texts and the result as shown. Numbers here have at
// most 15 significant digits, without trailing zeros: 1,41421356237310E308 is written
// 1,4142135623731E308. Semicolons part the coordinates, as the comma is the decimal separator. The
// angle 89,9999999999427 can be checked by hand: its cosine is 1 over about 1E12, so it falls
// short of 90 by 1E-12 radian, about 5,73E-11 degree. In the rows with huge or tiny inputs,
// intermediate values may leave the double range as long as the final result fits.
const std::vector<ResultCase> resultCases = {
    // Length: √14, and whatever the magnitude, as the extended squares never overflow.
    {"|(2;-1;3)| → √14", Length, a2m13, "3,74165738677394"},
    {"|(3;4;0)| → 5", Length, {"3", "4", "0"}, "5"},
    {"|(2;-6;3)| → 7", Length, {"2", "-6", "3"}, "7"},
    {"the zero vector has length 0", Length, {"0", "-0", "0"}, "0"},
    {"|(0,3;0,4;0)| → 0,5", Length, {"0,3", "0,4", "0"}, "0,5"},
    {"squares of 1E200 fit the extended range",
     Length,
     {"1E200", "1E200", "1E200"},
     "1,73205080756888E200"},
    {"squares of 1E-200 fit the extended range",
     Length,
     {"1E-200", "1E-200", "1E-200"},
     "1,73205080756888E-200"},
    {"|(1E308;1E308;0)| fits a double", Length, {"1E308", "1E308", "0"}, "1,4142135623731E308"},
    {"the smallest denormal has its own length",
     Length,
     {"5E-324", "0", "0"},
     "4,94065645841247E-324"},

    // The angle in degrees, exact where the vectors are exactly perpendicular or collinear.
    {"(2;-1;3)∠(1;4;-2) → 117,81°", AngleBetween, a2m13b14m2, "117,811843138216"},
    {"perpendicular → 90", AngleBetween, {"1", "0", "0", "0", "5", "0"}, "90"},
    {"(1;2;3)⊥(3;0;-1) → 90", AngleBetween, {"1", "2", "3", "3", "0", "-1"}, "90"},
    {"codirectional → 0", AngleBetween, {"1", "2", "3", "2", "4", "6"}, "0"},
    {"opposite → 180", AngleBetween, {"1", "2", "3", "-2", "-4", "-6"}, "180"},
    {"(1;0;0)∠(1;1;0) → 45", AngleBetween, {"1", "0", "0", "1", "1", "0"}, "45"},
    {"(1;1;0)∠(0;1;1) → 60", AngleBetween, {"1", "1", "0", "0", "1", "1"}, "60"},
    // a·b = 1 exactly: not a right angle, however close.
    {"(1000000;1;0)∠(-1;1000001;0) is not 90",
     AngleBetween,
     {"1000000", "1", "0", "-1", "1000001", "0"},
     "89,9999999999427"},
    {"nearly collinear whole vectors keep their tiny angle", AngleBetween, nearlyCollinear,
     "6,11608797445691E-31"},
    {"huge vectors: no overflow on the way",
     AngleBetween,
     {"1E308", "1E308", "1E308", "-1E308", "1E308", "1E308"},
     "70,5287793655093"},
    {"denormal vectors have directions",
     AngleBetween,
     {"5E-324", "0", "0", "0", "5E-324", "0"},
     "90"},

    // The unit vector.
    {"(3;4;0)/5 → (0,6;0,8;0)", UnitVector, {"3", "4", "0"}, "(0,6;0,8;0)"},
    {"(0;0;-2) → (0;0;-1)", UnitVector, {"0", "0", "-2"}, "(0;0;-1)"},
    {"-0 stays written as 0", UnitVector, {"-0", "0", "5"}, "(0;0;1)"},
    {"(1;1;1) → 1/√3 each",
     UnitVector,
     {"1", "1", "1"},
     "(0,577350269189626;0,577350269189626;0,577350269189626)"},
    {"(1E308;1E308;1E308) → 1/√3 each",
     UnitVector,
     {"1E308", "1E308", "1E308"},
     "(0,577350269189626;0,577350269189626;0,577350269189626)"},
    {"the smallest denormal → (1;0;0)", UnitVector, {"5E-324", "0", "0"}, "(1;0;0)"},

    // The scalar projection a·b/|b|.
    {"(2;-1;3) on (1;4;-2) → -8/√21", Projection, a2m13b14m2, "-1,74574312188794"},
    {"(3;4;0) on (2;0;0) → 3", Projection, {"3", "4", "0", "2", "0", "0"}, "3"},
    {"perpendicular → 0", Projection, {"1", "2", "3", "3", "0", "-1"}, "0"},
    {"the zero vector a projects to 0", Projection, {"0", "0", "0", "1", "2", "3"}, "0"},
    {"a·b = 1 exactly on (-1;1000001;0)",
     Projection,
     {"1000000", "1", "0", "-1", "1000001", "0"},
     "9,999990000005E-7"},
    {"a·b beyond a double, the projection within",
     Projection,
     {"1E308", "1E308", "1E308", "1", "1", "1"},
     "1,73205080756888E308"},

    // The vector from A to B.
    {"A(1;2;3), B(4;0;-1) → (3;-2;-4)", VectorByPoints, pointsA123B40m1, "(3;-2;-4)"},
    {"A = B → (0;0;0)", VectorByPoints, {"1", "2", "3", "1", "2", "3"}, "(0;0;0)"},
    {"decimals 0,3-0,1 → 0,2",
     VectorByPoints,
     {"0,1", "-0,5", "2", "0,3", "0,25", "-2"},
     "(0,2;0,75;-4)"},
    {"1E308 - 1E308 → 0", VectorByPoints, {"1E308", "0", "0", "1E308", "0", "0"}, "(0;0;0)"},

    // αa + βb with real α and β.
    {"3a - 2b → (4;-11;13)", LinearCombination, combination3a2b, "(4;-11;13)"},
    {"0,5a + 0b → 0,5a",
     LinearCombination,
     {"1", "3", "-5", "1", "1", "1", "0,5", "0"},
     "(0,5;1,5;-2,5)"},
    {"decimals and negatives",
     LinearCombination,
     {"0,1", "2", "-4", "0,3", "-1", "1E-5", "-0,25", "1,5"},
     "(0,425;-2;1,000015)"},
    {"α = 1E20, β = -1E20 cancel exactly",
     LinearCombination,
     {"1", "2", "3", "1", "2", "3", "1E20", "-1E20"},
     "(0;0;0)"},
    // The stored 0,3 is not three times the stored 0,1; the difference is kept exactly.
    {"3·0,1 - 0,3 keeps what the stored doubles differ by",
     LinearCombination,
     {"0,1", "0,2", "0,3", "0,3", "0,6", "0,9", "3", "-1"},
     "(2,77555756156289E-17;5,55111512312578E-17;-5,55111512312578E-17)"},
    {"underflow to zero is no fault",
     LinearCombination,
     {"1E-200", "0", "0", "0", "0", "0", "1E-200", "0"},
     "(0;0;0)"},
    {"α·a beyond a double, the sum within",
     LinearCombination,
     {"1E200", "0", "0", "1E200", "0", "0", "1E200", "-1E200"},
     "(0;0;0)"},

    // Half the length of AB × AC.
    {"(0;0;0),(1;2;0),(3;-1;2) → √69/2", TriangleArea, triangle, "4,15331193145904"},
    {"right triangle 3, 4 → 6", TriangleArea, {"0", "0", "0", "3", "0", "0", "0", "4", "0"}, "6"},
    {"points on one line → 0", TriangleArea, {"1", "1", "1", "2", "3", "4", "3", "5", "7"}, "0"},
    {"AB beyond a double, the area within",
     TriangleArea,
     {"-1E308", "0", "0", "1E308", "0", "0", "-1E308", "1", "0"},
     "1E308"},
    {"an area below the double range is 0",
     TriangleArea,
     {"0", "0", "0", "1E-200", "0", "0", "0", "1E-200", "0"},
     "0"},
};

TEST_F(MeasuresOperations, ResultTexts) {
    for (const ResultCase& row : resultCases) {
        expectResult(measures, row);
    }
}

TEST_F(MeasuresOperations, ThePeriodSeparatorWritesThePeriod) {
    // The period replaces the comma for reading as well as for writing. The semicolon between
    // coordinates stays the same.
    setDecimalSeparator('.');
    SharedValues values;
    EXPECT_EQ(resultShown(measures, UnitVector, neededFilled(UnitVector, {"3", "4", "0"}), values),
              "(0.6;0.8;0)");
    EXPECT_EQ(resultShown(measures, Length, neededFilled(Length, a2m13), values),
              "3.74165738677394");
    // As α, "0,5" is a valid text in the table above, where the comma is in force; with the period
    // the same text is refused.
    EXPECT_THROW(
        calculate(measures, LinearCombination,
                  neededFilled(LinearCombination, {"1", "1", "1", "1", "1", "1", "0,5", "1"}),
                  values),
        ConversionError);
}

// A number result goes to scalar, a vector result to r; the inputs to their own fields.
const std::vector<WrittenCase> writtenCases = {
    {"Length", Length, a2m13, {"a.x", "a.y", "a.z", "scalar"}},
    {"AngleBetween",
     AngleBetween,
     a2m13b14m2,
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "scalar"}},
    {"UnitVector", UnitVector, {"3", "4", "0"}, {"a.x", "a.y", "a.z", "r.x", "r.y", "r.z"}},
    {"Projection", Projection, a2m13b14m2, {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "scalar"}},
    {"VectorByPoints",
     VectorByPoints,
     pointsA123B40m1,
     {"r.x", "r.y", "r.z", "pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z"}},
    {"LinearCombination",
     LinearCombination,
     combination3a2b,
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y", "r.z", "alpha", "beta"}},
    {"TriangleArea",
     TriangleArea,
     triangle,
     {"scalar", "pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z", "pointC.x",
      "pointC.y", "pointC.z"}},
};

// Each row names the fields its operation writes, inputs and result alike. The lists keep one
// order (a, b, the result, α and β, the points), not the order of writing: for the vector from two
// points r comes first, though the points are stored before it is computed.
TEST_F(MeasuresOperations, EachOperationWritesExactlyItsFields) {
    for (const WrittenCase& row : writtenCases) {
        expectWritten(measures, row);
    }
}

TEST_F(MeasuresOperations, StoredValuesAreTheParsedInputsAndTheResults) {
    // One object serves all three calculations, so the later checks can tell a field just written
    // from one left over.
    SharedValues values;
    calculate(measures, LinearCombination,
              neededFilled(LinearCombination, {"2", "-1", "3", "1", "4", "-2", "2,5", "-0,5"}),
              values);
    // These values are exact in binary, so plain equality will do: r.x = 2,5·2 - 0,5·1 = 4,5, r.y
    // = 2,5·(-1) - 0,5·4 = -4,5 and r.z = 2,5·3 - 0,5·(-2) = 8,5.
    EXPECT_EQ(values.alpha, 2.5);
    EXPECT_EQ(values.beta, -0.5);
    EXPECT_EQ(values.r.x, 4.5);
    EXPECT_EQ(values.r.y, -4.5);
    EXPECT_EQ(values.r.z, 8.5);

    calculate(measures, TriangleArea, neededFilled(TriangleArea, triangle), values);
    EXPECT_EQ(values.pointC.y, -1);
    EXPECT_EQ(values.scalar, 4.153311931459037); // √69/2 rounded once
    EXPECT_EQ(values.r.z, 8.5) << "the area leaves r to the combination";

    calculate(measures, Length, neededFilled(Length, a2m13), values);
    // The length replaces the area in the same field: scalar holds the latest number result,
    // whichever operation gave it.
    EXPECT_EQ(values.scalar, 3.7416573867739413); // √14 rounded once
    EXPECT_EQ(values.pointC.y, -1) << "the points are not needed and keep their values";
}

TEST_F(MeasuresOperations, FieldsAnOperationDoesNotNeedAreNotRead) {
    SharedValues values;
    // The vector from two points reads no vector field and neither number.
    InputTexts texts = neededFilled(VectorByPoints, pointsA123B40m1);
    // Neither this text nor the next is a number while the comma is the separator, so reading
    // either would throw ConversionError and fail the test.
    texts.set(Ax, "abc");
    texts.set(Alpha, "1.5");
    EXPECT_EQ(std::get<std::string>(calculate(measures, VectorByPoints, texts, values)),
              "(3;-2;-4)");
    // The length reads a alone, however wrong the rest.
    texts = measuresPage({{Ax, "3"}, {Ay, "4"}, {Az, "0"}, {Bx, "x"}, {PointCz, "y"}});
    EXPECT_EQ(std::get<std::string>(calculate(measures, Length, texts, values)), "5");
    // The fields of other pages need not exist.
    InputTexts bare;
    // Only the six needed roles are set, each to 1, on an object that did not come from pageTexts.
    // A and B coincide, and the zero vector is a proper result here, as this operation needs no
    // direction.
    for (Role role : {PointAx, PointAy, PointAz, PointBx, PointBy, PointBz}) {
        bare.set(role, "1");
    }
    EXPECT_EQ(std::get<std::string>(calculate(measures, VectorByPoints, bare, values)), "(0;0;0)");
}

// The zero vector has no direction: its fields are stored, as every needed field is before
// anything is computed, and no result is.
const std::vector<NoDirectionCase> noDirectionCases = {
    {"the angle with a = 0",
     AngleBetween,
     {"0", "0", "0", "1", "2", "3"},
     {Ax, "Вектор a нулевой: у него нет направления, угол не определён."},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"}},
    {"the angle with b = 0",
     AngleBetween,
     {"1", "2", "3", "0", "-0", "0"},
     {Bx, "Вектор b нулевой: у него нет направления, угол не определён."},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"}},
    {"the angle with a and b = 0",
     AngleBetween,
     {"0", "0", "0", "0", "0", "0"},
     {Ax, "Векторы a и b нулевые: у них нет направления, угол не определён."},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"}},
    {"-0 coordinates are zero too",
     AngleBetween,
     {"-0", "-0", "-0", "1", "2", "3"},
     {Ax, "Вектор a нулевой: у него нет направления, угол не определён."},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"}},
    {"1E-400 is stored as 0",
     AngleBetween,
     {"1", "2", "3", "1E-400", "0", "0"},
     {Bx, "Вектор b нулевой: у него нет направления, угол не определён."},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"}},
    {"the unit vector of 0",
     UnitVector,
     {"0", "0", "0"},
     {Ax, "Вектор a нулевой: у него нет направления, единичный вектор не определён."},
     {"a.x", "a.y", "a.z"}},
    {"the projection onto b = 0",
     Projection,
     {"1", "2", "3", "0", "0", "0"},
     {Bx, "Вектор b нулевой: у него нет направления, проекция на него не определена."},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"}},
};

// Each row holds the role and message of the refusal and the fields stored. The role is the first
// coordinate of the zero vector: Ax when a is zero, even if b is too, and Bx when b alone is. The
// projection refuses only a zero b, since it divides by |b|; a zero a projects to 0 in the result
// table.
TEST_F(MeasuresOperations, AZeroVectorWhereADirectionIsNeededStoresOnlyTheInputs) {
    for (const NoDirectionCase& row : noDirectionCases) {
        expectNoDirection(measures, row);
    }
}

// After a refused zero vector the results are those of the calculation before it.
TEST_F(MeasuresOperations, AZeroVectorLeavesTheLastResults) {
    SharedValues values;
    EXPECT_EQ(resultShown(measures, UnitVector, neededFilled(UnitVector, {"3", "4", "0"}), values),
              "(0,6;0,8;0)");
    const CalculationOutcome outcome =
        calculate(measures, UnitVector, neededFilled(UnitVector, {"0", "0", "0"}), values);
    // The refusal is a returned outcome, not an exception, so the code after the call runs and can
    // look at what was stored.
    ASSERT_TRUE(std::holds_alternative<NoDirection>(outcome));
    // a.x was 3 after the first calculation, so 0 shows that the new input was stored before the
    // refusal.
    EXPECT_EQ(values.a.x, 0);
    EXPECT_EQ(values.r.x, 0.6);
    EXPECT_EQ(values.r.y, 0.8);
    // The refusal marks the page as failed although nothing was thrown. The marks are kept per
    // page, at the index pageIndex gives.
    EXPECT_TRUE(values.history.failed[pageIndex(measures)]);
    EXPECT_EQ(resultShown(measures, UnitVector, neededFilled(UnitVector, {"0", "0", "2"}), values),
              "(0;0;1)");
    EXPECT_FALSE(values.history.failed[pageIndex(measures)]) << "a success clears the mark";
}

// The last argument is a place in inOrder, counted from 0: for the combination 6 is α and 7 is β,
// for the triangle 7 is C.y.
InputTexts without(Operation operation, Texts inOrder, std::size_t emptied) {
    return neededWithout(measures, operation, std::move(inOrder), emptied);
}

// These rows hold a finished page rather than a list of texts. The emptied place varies from the
// first field to the last, because one empty needed field anywhere has to stop the calculation
// before the first is parsed. The row with "x" in a.x shows that order: if a.x were parsed first,
// the outcome would be a ConversionError.
const std::vector<EmptyCase> emptyCases = {
    {"Length with a.z empty", Length, without(Length, a2m13, 2)},
    {"AngleBetween with b.x empty", AngleBetween, without(AngleBetween, a2m13b14m2, 3)},
    // The emptiness test comes before the direction check.
    {"AngleBetween of zero vectors with b.z empty", AngleBetween,
     without(AngleBetween, {"0", "0", "0", "0", "0", "0"}, 5)},
    {"UnitVector with a.x empty", UnitVector, without(UnitVector, {"3", "4", "0"}, 0)},
    {"Projection with b.y empty", Projection, without(Projection, a2m13b14m2, 4)},
    {"VectorByPoints with B.z empty", VectorByPoints, without(VectorByPoints, pointsA123B40m1, 5)},
    {"LinearCombination with α empty", LinearCombination,
     without(LinearCombination, combination3a2b, 6)},
    {"LinearCombination with β, the last, empty", LinearCombination,
     without(LinearCombination, combination3a2b, 7)},
    {"an invalid a.x is never parsed when β is empty", LinearCombination,
     without(LinearCombination, {"x", "-1", "3", "1", "4", "-2", "3", "-2"}, 7)},
    {"TriangleArea with C.y empty", TriangleArea, without(TriangleArea, triangle, 7)},
    {"nothing filled", TriangleArea, measuresPage({})},
};

TEST_F(MeasuresOperations, AnEmptyNeededFieldChangesNothing) {
    for (const EmptyCase& row : emptyCases) {
        // Blanks do not count as empty: a field of two spaces passes the emptiness test and fails
        // in the parse, as the next table shows.
        expectNotEnoughData(measures, row);
    }
}

// A row ends with the message, the fields stored before the failure and the role at fault. Each
// field is stored before the next is parsed, so the stored ones are those ahead of the bad text: β
// is eighth and leaves seven, b.y is fifth and leaves four, and A.x leaves none. The message
// quotes the text as typed, blanks included.
const std::vector<FailureCase> conversionCases = {
    {"α «2.5» with the comma separator",
     LinearCombination,
     {"2", "-1", "3", "1", "4", "-2", "2.5", "-2"},
     "'2.5' is not a valid floating point value",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"},
     Alpha},
    {"β «abc»",
     LinearCombination,
     {"2", "-1", "3", "1", "4", "-2", "3", "abc"},
     "'abc' is not a valid floating point value",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "alpha"},
     Beta},
    {"B.z «1 0»",
     VectorByPoints,
     {"1", "2", "3", "4", "0", "1 0"},
     "'1 0' is not a valid floating point value",
     Names{"pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y"},
     PointBz},
    {"A.x of blanks only",
     TriangleArea,
     {"  ", "0", "0", "1", "2", "0", "3", "-1", "2"},
     "'  ' is not a valid floating point value",
     Names{},
     PointAx},
    // The parse comes before the direction check: a zero a does not hide an unreadable b.
    {"b.y «(6;-3;9)» after a zero a",
     AngleBetween,
     {"0", "0", "0", "1", "(6;-3;9)", "2"},
     "'(6;-3;9)' is not a valid floating point value",
     Names{"a.x", "a.y", "a.z", "b.x"},
     By},
    {"C.z «1/5»",
     TriangleArea,
     {"0", "0", "0", "1", "2", "0", "3", "-1", "1/5"},
     "'1/5' is not a valid floating point value",
     Names{"pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z", "pointC.x",
           "pointC.y"},
     PointCz},
};

TEST_F(MeasuresOperations, ATextThatIsNotANumberStopsAtThatField) {
    for (const FailureCase& row : conversionCases) {
        // Nothing is rolled back: the inputs ahead of the bad text keep their new values, unlike
        // with an empty field, where none changes.
        expectConversionError(measures, row);
    }
}

// A row ends with a Role when a typed number is too large and with a StoredResult when a computed
// one is; the largest double is about 1,7977E308. The length comes to 1,5E308·√2 ≈ 2,12E308, the
// projection to 3,4E308/√2 ≈ 2,40E308, the combination's r.y to 2E400 and the area to 5E615. By
// then all inputs are stored, and so are the results ahead of the failing one: when r.y overflows,
// r.x is new and r.z is not written.
const std::vector<FailureCase> overflowCases = {
    {"α «1E309» is not stored",
     LinearCombination,
     {"1", "1", "1", "1", "1", "1", "1E309", "1"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"},
     Alpha},
    {"A.x «1,8E308» is not stored",
     VectorByPoints,
     {"1,8E308", "0", "0", "1", "1", "1"},
     "Floating point overflow",
     Names{},
     PointAx},
    {"|(1,5E308;1,5E308;0)| overflows scalar",
     Length,
     {"1,5E308", "1,5E308", "0"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z"},
     StoredResult::Scalar},
    {"the projection overflows scalar",
     Projection,
     {"1,7E308", "1,7E308", "0", "1", "1", "0"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"},
     StoredResult::Scalar},
    {"1E308 - (-1E308) overflows r.x",
     VectorByPoints,
     {"-1E308", "0", "0", "1E308", "0", "0"},
     "Floating point overflow",
     Names{"pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z"},
     StoredResult::Rx},
    {"AB's r.z overflows after r.x and r.y are stored",
     VectorByPoints,
     {"1", "2", "1E308", "4", "5", "-1E308"},
     "Floating point overflow",
     Names{"r.x", "r.y", "pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z"},
     StoredResult::Rz},
    {"the combination's r.y overflows",
     LinearCombination,
     {"0", "1E200", "0", "0", "1E200", "0", "1E200", "1E200"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "alpha", "beta"},
     StoredResult::Ry},
    {"the area overflows scalar",
     TriangleArea,
     {"0", "0", "0", "1E308", "0", "0", "0", "1E308", "0"},
     "Floating point overflow",
     Names{"pointA.x", "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z", "pointC.x",
           "pointC.y", "pointC.z"},
     StoredResult::Scalar},
};

TEST_F(MeasuresOperations, AnOverflowingStoreKeepsTheOldValue) {
    for (const FailureCase& row : overflowCases) {
        // The place that overflowed is left out of the row's list of written fields, which is how
        // the table says that its old value stays.
        expectOverflow(measures, row);
    }
}

// The needed fields in their order of test and parse, which the window's rows and Enter chain
// follow too.
TEST(MeasuresNeededRoles, EveryOperationInTestAndParseOrder) {
    // The seven operations need 3, 6, 3, 6, 6, 8 and 9 roles. The tables above lay out their texts
    // in this order, so changing it would move those texts into other fields. No text is parsed
    // here, so the test does without the comma fixture.
    const std::vector<std::pair<Operation, std::vector<Role>>> rows = {
        {Length, {Ax, Ay, Az}},
        {AngleBetween, {Ax, Ay, Az, Bx, By, Bz}},
        {UnitVector, {Ax, Ay, Az}},
        {Projection, {Ax, Ay, Az, Bx, By, Bz}},
        {VectorByPoints, {PointAx, PointAy, PointAz, PointBx, PointBy, PointBz}},
        {LinearCombination, {Ax, Ay, Az, Bx, By, Bz, Alpha, Beta}},
        {TriangleArea,
         {PointAx, PointAy, PointAz, PointBx, PointBy, PointBz, PointCx, PointCy, PointCz}},
    };
    for (const auto& [operation, roles] : rows) {
        // Whole lists are compared, so a missing role, an extra one or two in the wrong order
        // would each fail.
        EXPECT_EQ(neededRoles(measures, operation), roles);
    }
}

} // namespace
} // namespace vectors
