/*
 * Runs a calculation on a SharedValues record, takes a SpaceSnapshot from that record and compares
 * it with the expected picture operation, inputs and result. Two tables drive the loops, one for
 * the space page and one for the measures page, with a new record for each row. The order is
 * fixed: calculate() must fill the record before the snapshot functions read it. Further tests
 * cover the snapshot's independence from later calculations and the page and operation pairs that
 * are refused with an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "pages/page_description.h"
#include "space_picture/space_snapshot.h"
#include "support/core_test_support.h"

namespace vectors {
namespace {

using namespace vectors::test;

// Compares exactly, with no tolerance, so expected values must be the very doubles the calculation
// yields. The checks are non-fatal: a wrong x still lets y and z be reported, with the traced name
// telling which vector it was.
void expectVector(const Vector3& actual, const Vector3& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// Inputs are typed in reading order, a first, then b and c or the number. A field the operation
// does not read is expected to be zero, and the alternative held by result says whether a vector
// or a scalar is due.
struct SnapshotCase {
    const char* name;
    Operation operation;
    std::vector<std::string> inputs;
    PictureOperation picture;
    Vector3 a;
    Vector3 b;
    Vector3 c;
    double number;
    std::variant<Vector3, double> result;
};

// The last two rows build on each other: (1, 2, 0) × (3, -1, 2) = (2·2 - 0·(-1), 0·3 - 1·2, 1·(-1)
// - 2·3) = (4, -2, -7), and its scalar product with (0, 1, 3) is 0 - 2 - 21 = -23.
const SnapshotCase cases[] = {
    {"sum",
     Operation::Sum,
     {"1", "2", "0", "3", "-1", "2"},
     PictureOperation::Sum,
     {1, 2, 0},
     {3, -1, 2},
     {},
     0,
     Vector3{4, 1, 2}},
    {"difference",
     Operation::Difference,
     {"1", "2", "0", "3", "-1", "2"},
     PictureOperation::Difference,
     {1, 2, 0},
     {3, -1, 2},
     {},
     0,
     Vector3{-2, 3, -2}},
    {"number product",
     Operation::NumberProduct,
     {"1", "2", "0", "-3"},
     PictureOperation::NumberProduct,
     {1, 2, 0},
     {},
     {},
     -3,
     Vector3{-3, -6, 0}},
    // r holds the three products, the result is the scalar.
    {"scalar product",
     Operation::ScalarProduct,
     {"1", "2", "0", "3", "-1", "2"},
     PictureOperation::ScalarProduct,
     {1, 2, 0},
     {3, -1, 2},
     {},
     0,
     1.0},
    {"vector product",
     Operation::VectorProduct,
     {"1", "2", "0", "3", "-1", "2"},
     PictureOperation::VectorProduct,
     {1, 2, 0},
     {3, -1, 2},
     {},
     0,
     Vector3{4, -2, -7}},
    // Only r.x is the result; r.y and r.z are left from before.
    {"mixed product",
     Operation::MixedProduct,
     {"1", "2", "0", "3", "-1", "2", "0", "1", "3"},
     PictureOperation::MixedProduct,
     {1, 2, 0},
     {3, -1, 2},
     {0, 1, 3},
     0,
     -23.0},
};

using SpaceSnapshotTest = CommaSeparatorTest;

TEST_F(SpaceSnapshotTest, HoldsTheInputsAndTheResultOfTheCalculation) {
    for (const SnapshotCase& c : cases) {
        SCOPED_TRACE(c.name);
        SharedValues values = earlierValues();
        // A string is the alternative expected from a successful calculation. Any other outcome
        // ends the whole test here, since a snapshot of that record would prove nothing.
        ASSERT_TRUE(std::holds_alternative<std::string>(calculate(
            Page::Space, c.operation, neededFilled(Page::Space, c.operation, c.inputs), values)));
        const SpaceSnapshot snapshot = snapshotOfSpaceCalculation(c.operation, values);
        EXPECT_EQ(snapshot.operation, c.picture);
        // What the operation did not read stays zero, whatever the record held.
        expectVector(snapshot.a, c.a, "a");
        expectVector(snapshot.b, c.b, "b");
        expectVector(snapshot.c, c.c, "c");
        EXPECT_EQ(snapshot.number, c.number);
        // No row here enters points or coefficients, so these must come out zero too.
        expectVector(snapshot.pointA, {}, "A");
        EXPECT_EQ(snapshot.alpha, 0);
        // Fatal on purpose: std::get below would throw on the wrong alternative.
        ASSERT_EQ(snapshot.result.index(), c.result.index());
        if (const auto* v = std::get_if<Vector3>(&c.result)) {
            expectVector(std::get<Vector3>(snapshot.result), *v, "result");
        } else {
            EXPECT_EQ(std::get<double>(snapshot.result), std::get<double>(c.result));
        }
    }
}

// The picture keeps its snapshot while the plane page overwrites a, b and r.
TEST_F(SpaceSnapshotTest, IsACopyThatALaterPlaneCalculationLeavesAlone) {
    SharedValues values;
    const Operation product = Operation::VectorProduct;
    calculate(Page::Space, product,
              neededFilled(Page::Space, product, {"1", "2", "0", "3", "-1", "2"}), values);
    // Must be taken before the plane calculation reuses the same record.
    const SpaceSnapshot snapshot = snapshotOfSpaceCalculation(product, values);
    calculate(Page::Plane, Operation::Sum,
              neededFilled(Page::Plane, Operation::Sum, {"7", "8", "9", "10"}), values);
    // Proves that the record's a really was overwritten; without this the checks below could pass
    // even for a snapshot that merely referred to the record.
    ASSERT_EQ(values.a.x, 7);
    expectVector(snapshot.a, {1, 2, 0}, "a");
    expectVector(std::get<Vector3>(snapshot.result), {4, -2, -7}, "result");
}

// The measures page: each operation's inputs, points and coefficients included, and its result
// where the page stores it (a number in scalar, a vector in r).
struct MeasuresCase {
    const char* name;
    Operation operation;
    std::vector<std::string> inputs;
    PictureOperation picture;
    Vector3 a;
    Vector3 b;
    Vector3 pointA;
    Vector3 pointB;
    Vector3 pointC;
    // Nonzero in the linear combination row alone.
    double alpha;
    double beta;
    std::variant<Vector3, double> result;
};

TEST_F(SpaceSnapshotTest, HoldsTheMeasuresPagesInputsAndResults) {
    using enum Operation;
    using P = PictureOperation;
    const Vector3 o{};
    const Vector3 a{3, 4, 0};
    const Vector3 x{1, 0, 0};
    // Inputs are chosen for exact results: the length is √(9 + 16) = 5, the combination 2·(3, 4,
    // 0) - (1, 0, 0) = (5, 8, 0), and the triangle has perpendicular sides of 2 and 2, so its area
    // is 2.
    const MeasuresCase measures[] = {
        {"length", Length, {"3", "4", "0"}, P::Length, a, o, o, o, o, 0, 0, 5.0},
        {"angle",
         AngleBetween,
         {"3", "4", "0", "-3", "-4", "0"},
         P::Angle,
         a,
         {-3, -4, 0},
         o,
         o,
         o,
         0,
         0,
         180.0},
        {"unit vector",
         UnitVector,
         {"3", "4", "0"},
         P::UnitVector,
         a,
         o,
         o,
         o,
         o,
         0,
         0,
         Vector3{0.6, 0.8, 0}},
        {"projection",
         Projection,
         {"3", "4", "0", "1", "0", "0"},
         P::Projection,
         a,
         x,
         o,
         o,
         o,
         0,
         0,
         3.0},
        {"points",
         VectorByPoints,
         {"1", "2", "3", "4", "0", "-1"},
         P::PointsVector,
         o,
         o,
         {1, 2, 3},
         {4, 0, -1},
         o,
         0,
         0,
         Vector3{3, -2, -4}},
        {"combination",
         LinearCombination,
         {"3", "4", "0", "1", "0", "0", "2", "-1"},
         P::LinearCombination,
         a,
         x,
         o,
         o,
         o,
         2,
         -1,
         Vector3{5, 8, 0}},
        {"triangle",
         TriangleArea,
         {"1", "2", "3", "3", "2", "3", "1", "4", "3"},
         P::TriangleArea,
         o,
         o,
         {1, 2, 3},
         {3, 2, 3},
         {1, 4, 3},
         0,
         0,
         2.0},
    };
    for (const MeasuresCase& c : measures) {
        SCOPED_TRACE(c.name);
        SharedValues values = earlierValues();
        ASSERT_TRUE(std::holds_alternative<std::string>(
            calculate(Page::Measures, c.operation,
                      neededFilled(Page::Measures, c.operation, c.inputs), values)));
        // The page is passed along with the operation, unlike in the space page's own function.
        const SpaceSnapshot snapshot = snapshotOfCalculation(Page::Measures, c.operation, values);
        EXPECT_EQ(snapshot.operation, c.picture);
        expectVector(snapshot.a, c.a, "a");
        expectVector(snapshot.b, c.b, "b");
        expectVector(snapshot.pointA, c.pointA, "A");
        expectVector(snapshot.pointB, c.pointB, "B");
        expectVector(snapshot.pointC, c.pointC, "C");
        EXPECT_EQ(snapshot.alpha, c.alpha);
        EXPECT_EQ(snapshot.beta, c.beta);
        ASSERT_EQ(snapshot.result.index(), c.result.index());
        if (const auto* v = std::get_if<Vector3>(&c.result)) {
            expectVector(std::get<Vector3>(snapshot.result), *v, "result");
        } else {
            EXPECT_EQ(std::get<double>(snapshot.result), std::get<double>(c.result));
        }
    }
}

TEST(SpaceSnapshot, ThePlanePageIsNotDrawnInSpace) {
    // Sum does have a picture on the space page, so it is the page that is refused here.
    EXPECT_THROW(snapshotOfCalculation(Page::Plane, Operation::Sum, SharedValues{}),
                 std::invalid_argument);
}

TEST(SpaceSnapshot, TheSpacePageHasNoLength) {
    // Length is pictured for the measures page, yet this function must throw for it.
    EXPECT_THROW(snapshotOfSpaceCalculation(Operation::Length, SharedValues{}),
                 std::invalid_argument);
}

} // namespace
} // namespace vectors
