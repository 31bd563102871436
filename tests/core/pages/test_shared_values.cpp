/*
 * Checks the ground the calculations stand on: which fields each operation of each page needs, the
 * starting state of SharedValues, and how InputTexts tells a missing field from an empty one. The
 * role lists are compared as vectors, so a changed order fails just like a changed set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/shared_values.h"
#include "support/shared_values_fields.h"

namespace vectors {
namespace {

using enum Role;

struct NeededCase {
    std::string name;
    Page page;
    Operation operation;
    std::vector<Role> roles;
};

// The space products work from coordinates alone, whereas the plane products need an angle. Number
// and Angle come last, so the vectors are stored before either is parsed.
const std::vector<NeededCase> neededCases = {
    {"space Sum", Page::Space, Operation::Sum, {Ax, Ay, Az, Bx, By, Bz}},
    {"space Difference", Page::Space, Operation::Difference, {Ax, Ay, Az, Bx, By, Bz}},
    {"space NumberProduct", Page::Space, Operation::NumberProduct, {Ax, Ay, Az, Number}},
    {"space ScalarProduct", Page::Space, Operation::ScalarProduct, {Ax, Ay, Az, Bx, By, Bz}},
    {"space VectorProduct", Page::Space, Operation::VectorProduct, {Ax, Ay, Az, Bx, By, Bz}},
    {"space MixedProduct",
     Page::Space,
     Operation::MixedProduct,
     {Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz}},
    {"plane Sum", Page::Plane, Operation::Sum, {Ax, Ay, Bx, By}},
    {"plane Difference", Page::Plane, Operation::Difference, {Ax, Ay, Bx, By}},
    {"plane NumberProduct", Page::Plane, Operation::NumberProduct, {Ax, Ay, Number}},
    {"plane ScalarProduct", Page::Plane, Operation::ScalarProduct, {Ax, Ay, Bx, By, Angle}},
    {"plane VectorProduct", Page::Plane, Operation::VectorProduct, {Ax, Ay, Bx, By, Angle}},
    {"plane Length", Page::Plane, Operation::Length, {Ax, Ay}},
};

// The order matters as much as the set: it is the order of the emptiness test and of the
// parse, which decides what is stored before a failing field.
TEST(NeededRoles, EveryOperationOfBothPagesInTestAndParseOrder) {
    for (const NeededCase& row : neededCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(neededRoles(row.page, row.operation), row.roles);
    }
}

// These two pairs are the gaps in the table above: Length exists only on the plane page and
// MixedProduct only on the space page.
TEST(NeededRoles, OperationsAPageLacksAreProgrammingErrors) {
    EXPECT_THROW(neededRoles(Page::Space, Operation::Length), std::invalid_argument);
    EXPECT_THROW(neededRoles(Page::Plane, Operation::MixedProduct), std::invalid_argument);
}

TEST(SharedValues, StartZeroed) {
    const SharedValues values;
    using vectors::test::FieldWriter;
    // The field name is added to the message because a failure inside the callback would not
    // otherwise tell which field it was.
    vectors::test::forEachField(
        [](const char* name, FieldWriter, auto field) { EXPECT_EQ(field, 0) << name; }, values);
    // An empty optional keeps "nothing stored yet" apart from a stored value.
    EXPECT_EQ(values.history.lastStored, std::nullopt);
    for (Page page : allPages()) {
        EXPECT_FALSE(values.history.failed[pageIndex(page)]);
    }
}

TEST(InputTexts, ARoleNeverSetIsAbsentAndAnEmptyTextIsPresent) {
    InputTexts texts;
    texts.set(Ax, "");
    // ASSERT stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(texts.get(Ax), nullptr);
    EXPECT_EQ(*texts.get(Ax), "");
    // A null pointer marks a role that was never set.
    EXPECT_EQ(texts.get(Angle), nullptr);
}

} // namespace
} // namespace vectors
