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

void expectVector(const Vector3& actual, const Vector3& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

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
        ASSERT_TRUE(std::holds_alternative<std::string>(calculate(
            Page::Space, c.operation, neededFilled(Page::Space, c.operation, c.inputs), values)));
        const SpaceSnapshot snapshot = snapshotOfSpaceCalculation(c.operation, values);
        EXPECT_EQ(snapshot.operation, c.picture);
        // What the operation did not read stays zero, whatever the record held.
        expectVector(snapshot.a, c.a, "a");
        expectVector(snapshot.b, c.b, "b");
        expectVector(snapshot.c, c.c, "c");
        EXPECT_EQ(snapshot.number, c.number);
        expectVector(snapshot.pointA, {}, "A");
        EXPECT_EQ(snapshot.alpha, 0);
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
    const SpaceSnapshot snapshot = snapshotOfSpaceCalculation(product, values);
    calculate(Page::Plane, Operation::Sum,
              neededFilled(Page::Plane, Operation::Sum, {"7", "8", "9", "10"}), values);
    ASSERT_EQ(values.a.x, 7);
    expectVector(snapshot.a, {1, 2, 0}, "a");
    expectVector(std::get<Vector3>(snapshot.result), {4, -2, -7}, "result");
}

TEST(SpaceSnapshot, TheSpacePageHasNoLength) {
    EXPECT_THROW(snapshotOfSpaceCalculation(Operation::Length, SharedValues{}),
                 std::invalid_argument);
}

} // namespace
} // namespace vectors
