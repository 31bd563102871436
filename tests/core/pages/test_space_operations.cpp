/*
 * Drives calculate on the space page through the same kinds of check as for the plane: result
 * texts, fields written, missing data, conversion errors and overflow. Rows give their texts in
 * the needed order, a before b before c, with the number last. Particular weight lies on which
 * intermediate values are rounded to double, since some operations read stored products and others
 * keep them extended. The tests that reuse one SharedValues depend on the order of their
 * calculations.
 */
#include <gtest/gtest.h>

#include <stdexcept>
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
using namespace vectors::test;

constexpr Page space = Page::Space;

// Takes roles with texts, for pages that hold a field the operation does not need or that hold
// nothing at all.
InputTexts spacePage(Filled filled) {
    return pageTexts(space, std::move(filled));
}

// The qualified name is required: this function hides the helper of the same name, which also
// takes the page.
InputTexts neededFilled(Operation operation, const std::vector<std::string>& inOrder) {
    return test::neededFilled(space, operation, inOrder);
}

// Six texts suit the operations that need exactly a and b. NumberProduct needs four and
// MixedProduct nine, so their rows spell out their own.
const std::vector<std::string> a123b456 = {"1", "2", "3", "4", "5", "6"};

using SpaceOperations = CommaSeparatorTest;

// The vector product is (2·6-3·5; 3·4-1·6; 1·5-2·4) = (-3;6;-3), and the mixed product 1·(50-48) -
// 2·(40-42) + 3·(32-35) = -3. A number cut to 16 bits would turn 65539 into 3. -1·0 is -0 in
// floating point, but the text must read 0. 1E-200 squared is 1E-400, too small for a double, and
// becomes 0 without an error. Blanks around a coordinate are accepted, and $10 is 16.
const std::vector<ResultCase> resultCases = {
    {"(1;2;3)+(4;5;6) → (5;7;9)", Operation::Sum, a123b456, "(5;7;9)"},
    {"(1;2;3)-(4;5;6) → (-3;-3;-3)", Operation::Difference, a123b456, "(-3;-3;-3)"},
    {"(1;2;3)·(4;5;6) → 32", Operation::ScalarProduct, a123b456, "32"},
    {"(1;2;3)×(4;5;6) → (-3;6;-3)", Operation::VectorProduct, a123b456, "(-3;6;-3)"},
    {"3·(1;2;3) → (3;6;9)", Operation::NumberProduct, {"1", "2", "3", "3"}, "(3;6;9)"},
    {"65539 is kept whole",
     Operation::NumberProduct,
     {"1", "2", "3", "65539"},
     "(65539;131078;196617)"},
    {"70000 is kept whole",
     Operation::NumberProduct,
     {"1", "2", "3", "70000"},
     "(70000;140000;210000)"},
    {"65536 is kept whole",
     Operation::NumberProduct,
     {"1", "2", "3", "65536"},
     "(65536;131072;196608)"},
    {"-1 negates", Operation::NumberProduct, {"1", "2", "3", "-1"}, "(-1;-2;-3)"},
    {"-1 times 0 writes 0, not -0", Operation::NumberProduct, {"0", "1", "-2", "-1"}, "(0;-1;2)"},
    {"hexadecimal number $10", Operation::NumberProduct, {"1", "2", "3", "$10"}, "(16;32;48)"},
    {"mixed product of (1;2;3),(4;5;6),(7;8;10) → -3",
     Operation::MixedProduct,
     {"1", "2", "3", "4", "5", "6", "7", "8", "10"},
     "-3"},
    {"decimal commas 1,5+2,25 → 3,75",
     Operation::Sum,
     {"1,5", "0,1", "-0,5", "2,25", "0,2", "0"},
     "(3,75;0,3;-0,5)"},
    {"blanks around numbers are read",
     Operation::Sum,
     {"  1", "2 ", " 3 ", "4", "5", "6"},
     "(5;7;9)"},
    {"-0 - 0 writes 0", Operation::Difference, {"-0", "0", "0", "0", "0", "0"}, "(0;0;0)"},
    {"underflow to zero is no fault",
     Operation::ScalarProduct,
     {"1E-200", "0", "0", "1E-200", "0", "0"},
     "0"},
    {"1E308 + -1E308 → 0", Operation::Sum, {"1E308", "0", "0", "-1E308", "0", "0"}, "(0;0;0)"},
    // (1 + 2^-30)² − 1 is 2^-29 + 2^-60 exactly in extended; a product rounded to double
    // first would leave 2^-29 (1,86264514923096E-9).
    {"vector product keeps its products extended",
     Operation::VectorProduct,
     {"0", "1,000000000931322574615478515625", "1", "0", "1", "1,000000000931322574615478515625"},
     "(1,86264515009832E-9;0;0)"},
    // The sum reads the stored products: (1 + 2^-29) − 1, not the extended 2^-29 + 2^-60.
    {"scalar product sums the stored products",
     Operation::ScalarProduct,
     {"1,000000000931322574615478515625", "1", "0", "1,000000000931322574615478515625", "-1", "0"},
     "1,86264514923096E-9"},
    {"mixed product keeps its minors extended",
     Operation::MixedProduct,
     {"1", "0", "0", "0", "1,000000000931322574615478515625", "1", "0", "1",
      "1,000000000931322574615478515625"},
     "1,86264515009832E-9"},
};

TEST_F(SpaceOperations, ResultTexts) {
    for (const ResultCase& row : resultCases) {
        expectResult(space, row);
    }
}

// Each operation overwrites exactly the fields of its row and nothing else: never b or c for
// the number product, never r.y, r.z for the mixed product, never the angle or the plot.
const std::vector<WrittenCase> writtenCases = {
    {"Sum",
     Operation::Sum,
     a123b456,
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y", "r.z"}},
    {"Difference",
     Operation::Difference,
     a123b456,
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y", "r.z"}},
    {"NumberProduct",
     Operation::NumberProduct,
     {"1", "2", "3", "3"},
     {"a.x", "a.y", "a.z", "r.x", "r.y", "r.z", "number"}},
    {"ScalarProduct",
     Operation::ScalarProduct,
     a123b456,
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y", "r.z", "scalar"}},
    {"VectorProduct",
     Operation::VectorProduct,
     a123b456,
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y", "r.z"}},
    {"MixedProduct",
     Operation::MixedProduct,
     {"1", "2", "3", "4", "5", "6", "7", "8", "10"},
     {"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "c.x", "c.y", "c.z", "r.x"}},
};

// ScalarProduct lists all of r besides scalar because it stores its three products there before
// adding them. MixedProduct has one number as its result but writes it to r.x, not to scalar.
TEST_F(SpaceOperations, EachOperationWritesExactlyItsFields) {
    for (const WrittenCase& row : writtenCases) {
        expectWritten(space, row);
    }
}

// Reads the record directly, since the result text alone does not show which fields hold the
// inputs and partial results.
TEST_F(SpaceOperations, StoredValuesAreTheParsedInputsAndTheResults) {
    SharedValues values;
    calculate(space, Operation::ScalarProduct, neededFilled(Operation::ScalarProduct, a123b456),
              values);
    EXPECT_EQ(values.a.x, 1);
    EXPECT_EQ(values.a.y, 2);
    EXPECT_EQ(values.a.z, 3);
    EXPECT_EQ(values.b.x, 4);
    EXPECT_EQ(values.b.y, 5);
    EXPECT_EQ(values.b.z, 6);
    // r holds the products 1·4, 2·5 and 3·6; scalar is their sum, 4 + 10 + 18 = 32.
    EXPECT_EQ(values.r.x, 4);
    EXPECT_EQ(values.r.y, 10);
    EXPECT_EQ(values.r.z, 18);
    EXPECT_EQ(values.scalar, 32);

    // Runs on the same record, so a is replaced and b must survive. 1,5·70000 = 105000 also shows
    // that the number is not cut to 16 bits.
    calculate(space, Operation::NumberProduct,
              neededFilled(Operation::NumberProduct, {"1,5", "2", "3", "70000"}), values);
    EXPECT_EQ(values.number, 70000);
    EXPECT_EQ(values.a.x, 1.5);
    EXPECT_EQ(values.r.x, 105000);
    EXPECT_EQ(values.b.x, 4); // b is not needed and keeps the scalar product's value

    // The smallest 32-bit number is accepted. Times 3 it gives -6442450944, which does not fit 32
    // bits, so the product has to be formed in floating point.
    calculate(space, Operation::NumberProduct,
              neededFilled(Operation::NumberProduct, {"1", "2", "3", "-2147483648"}), values);
    EXPECT_EQ(values.number, -2147483648);
    EXPECT_EQ(values.r.z, -6442450944.0);
}

TEST_F(SpaceOperations, MixedProductLeavesRyAndRzToThePreviousOperation) {
    SharedValues values;
    // Leaves r = (-3;6;-3), which gives r.y and r.z known values for the mixed product to leave
    // alone.
    calculate(space, Operation::VectorProduct, neededFilled(Operation::VectorProduct, a123b456),
              values);
    // Needs all nine coordinates, so a and b are stored again with the same values and c is new.
    const CalculationOutcome outcome = calculate(
        space, Operation::MixedProduct,
        neededFilled(Operation::MixedProduct, {"1", "2", "3", "4", "5", "6", "7", "8", "10"}),
        values);
    EXPECT_EQ(std::get<std::string>(outcome), "-3");
    EXPECT_EQ(values.r.x, -3);
    // Still the 3·4 - 1·6 = 6 of the vector product; the mixed product stores its result in r.x
    // only.
    EXPECT_EQ(values.r.y, 6);
    EXPECT_EQ(values.r.z, -3);
}

TEST_F(SpaceOperations, FieldsAnOperationDoesNotNeedAreNotRead) {
    // Shared by the three calculations below; each check concerns the returned text, so what stays
    // in the record does not matter.
    SharedValues values;
    // Every b and c field empty, and garbage there too, does not matter to the number product.
    InputTexts texts = spacePage({{Ax, "1"}, {Ay, "2"}, {Az, "3"}, {Number, "3"}, {Bx, "abc"}});
    // b.x holds abc, which would be a conversion error if it were parsed.
    EXPECT_EQ(std::get<std::string>(calculate(space, Operation::NumberProduct, texts, values)),
              "(3;6;9)");
    // The sum ignores the number field, however wrong its text.
    texts = neededFilled(Operation::Sum, a123b456);
    // 2,5 is not a whole number and would stop a number product, but a sum must not look at it.
    // The same goes for the x in c.x.
    texts.set(Number, "2,5");
    texts.set(Cx, "x");
    EXPECT_EQ(std::get<std::string>(calculate(space, Operation::Sum, texts, values)), "(5;7;9)");
    // The fields of another page need not even exist.
    InputTexts bare;
    // Only the four needed roles are set. A missing field counts as missing data only when the
    // operation needs it.
    for (Role role : {Ax, Ay, Az, Number}) {
        bare.set(role, "1");
    }
    EXPECT_EQ(std::get<std::string>(calculate(space, Operation::NumberProduct, bare, values)),
              "(1;1;1)");
}

// The index counts from 0 in the needed order, so for MixedProduct 7 is c.y and 8 is c.z.
InputTexts without(Operation operation, std::vector<std::string> inOrder, std::size_t emptied) {
    return neededWithout(space, operation, std::move(inOrder), emptied);
}

// Gives a complete page for a sum or difference except for one role, which is never set. This
// differs from without, which leaves the field present with an empty text.
InputTexts absent(Role role) {
    InputTexts texts;
    for (Role r : {Ax, Ay, Az, Bx, By, Bz}) {
        if (r != role) {
            texts.set(r, "7");
        }
    }
    return texts;
}

// The empty field stands at the start, in the middle or at the end of the needed order, because
// the check must reach the last field before anything is stored. With abc in a.x and a.z empty,
// the outcome is missing data, not a conversion error.
const std::vector<EmptyCase> emptyCases = {
    {"Sum with a.z empty", Operation::Sum, without(Operation::Sum, a123b456, 2)},
    {"Sum with b.z, the last, empty", Operation::Sum, without(Operation::Sum, a123b456, 5)},
    {"Sum with a.y empty although a.x is valid", Operation::Sum,
     without(Operation::Sum, a123b456, 1)},
    {"an invalid a.x is never parsed when a.z is empty", Operation::Sum,
     without(Operation::Sum, {"abc", "2", "3", "4", "5", "6"}, 2)},
    {"NumberProduct with the number empty", Operation::NumberProduct,
     without(Operation::NumberProduct, {"1", "2", "3", "3"}, 3)},
    {"MixedProduct with c.y empty", Operation::MixedProduct,
     without(Operation::MixedProduct, {"1", "2", "3", "4", "5", "6", "7", "8", "10"}, 7)},
    {"MixedProduct with c.z empty", Operation::MixedProduct,
     without(Operation::MixedProduct, {"1", "2", "3", "4", "5", "6", "7", "8", "10"}, 8)},
    {"Sum without a b.y field at all", Operation::Sum, absent(By)},
    {"nothing filled", Operation::ScalarProduct, spacePage({})},
};

// Not even the valid fields before the empty one may be stored, unlike after a conversion error,
// which keeps the fields parsed so far.
TEST_F(SpaceOperations, AnEmptyNeededFieldChangesNothing) {
    for (const EmptyCase& row : emptyCases) {
        expectNotEnoughData(space, row);
    }
}

// A parse failure leaves the fields before it new and this one and all after it, results
// included, as they were.
const std::vector<FailureCase> conversionCases = {
    {"b.y «abc»",
     Operation::Sum,
     {"1", "2", "3", "4", "abc", "6"},
     "'abc' is not a valid floating point value",
     Names{"a.x", "a.y", "a.z", "b.x"},
     By},
    {"a.x «1.5» with the comma separator",
     Operation::Sum,
     {"1.5", "2", "3", "4", "5", "6"},
     "'1.5' is not a valid floating point value",
     Names{},
     Ax},
    {"a.y of blanks only",
     Operation::Difference,
     {"1", "  ", "3", "4", "5", "6"},
     "'  ' is not a valid floating point value",
     Names{"a.x"},
     Ay},
    {"number «2,5»",
     Operation::NumberProduct,
     {"1", "2", "3", "2,5"},
     "'2,5' is not a valid integer value",
     Names{"a.x", "a.y", "a.z"},
     Number},
    {"number «2147483648»",
     Operation::NumberProduct,
     {"1", "2", "3", "2147483648"},
     "'2147483648' is not a valid integer value",
     Names{"a.x", "a.y", "a.z"},
     Number},
    {"c.z «1 0»",
     Operation::MixedProduct,
     {"1", "2", "3", "4", "5", "6", "7", "8", "1 0"},
     "'1 0' is not a valid floating point value",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "c.x", "c.y"},
     Cz},
};

// A text of blanks is not empty, so it passes the check for missing data and fails only when
// parsed. Blanks around a number are allowed but not inside it, hence 1 0 is refused. 2147483648
// is one more than the largest 32-bit integer and is reported as an invalid integer, not as an
// overflow.
TEST_F(SpaceOperations, ATextThatIsNotANumberStopsAtThatField) {
    for (const FailureCase& row : conversionCases) {
        expectConversionError(space, row);
    }
}

// An overflowing store raises before its field is assigned; the later results are not
// computed. Products of doubles fit the extended range, so only stores overflow.
const std::vector<FailureCase> overflowCases = {
    {"1E308 + 1E308 overflows r.x",
     Operation::Sum,
     {"1E308", "0", "0", "1E308", "0", "0"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z"},
     StoredResult::Rx},
    {"the r.z of a difference",
     Operation::Difference,
     {"0", "0", "-1E308", "0", "0", "1E308"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y"},
     StoredResult::Rz},
    {"b.x «1,8E308» is not stored",
     Operation::Sum,
     {"1", "2", "3", "1,8E308", "5", "6"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z"},
     Bx},
    {"scalar overflows while its products fit",
     Operation::ScalarProduct,
     {"1E154", "1E154", "0", "1E154", "1E154", "0"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x", "r.y", "r.z"},
     StoredResult::Scalar},
    {"the product r.y overflows",
     Operation::ScalarProduct,
     {"1", "1E200", "1", "1", "1E200", "1"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x"},
     StoredResult::Ry},
    {"a whole int32 number overflows the product",
     Operation::NumberProduct,
     {"1E300", "1", "1", "2147483647"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "number"},
     StoredResult::Rx},
    {"vector product r.y",
     Operation::VectorProduct,
     {"0", "0", "1E200", "1E200", "0", "0"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "r.x"},
     StoredResult::Ry},
    {"mixed product r.x",
     Operation::MixedProduct,
     {"1E103", "0", "0", "0", "1E103", "0", "0", "0", "1E103"},
     "Floating point overflow",
     Names{"a.x", "a.y", "a.z", "b.x", "b.y", "b.z", "c.x", "c.y", "c.z"},
     StoredResult::Rx},
};

TEST_F(SpaceOperations, AnOverflowingStoreKeepsTheOldValue) {
    for (const FailureCase& row : overflowCases) {
        expectOverflow(space, row);
    }
}

TEST_F(SpaceOperations, LengthIsNotASpaceOperation) {
    // Starts from values left by earlier work, so that any write before the exception would show
    // as a changed field.
    const SharedValues before = earlierValues();
    SharedValues values = before;
    // a and b are complete and valid, which leaves the operation as the only cause for the
    // exception.
    EXPECT_THROW(
        calculate(space, Operation::Length, neededFilled(Operation::Sum, a123b456), values),
        std::invalid_argument);
    EXPECT_EQ(changedFields(before, values), Names{});
}

} // namespace
} // namespace vectors
