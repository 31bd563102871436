/*
 * Drives calculate on the plane page and checks what each operation returns, which stored fields
 * it changes and where it stops on empty, unreadable or overflowing input. Most checks are table
 * rows: the texts stand in the order the operation needs its fields, neededFilled or without turns
 * them into InputTexts, and a shared helper runs the row. The other tests call calculate
 * themselves and read SharedValues afterwards. Some of them run several calculations on one
 * record, so there the order of the calls is part of the check. Number texts use the decimal comma
 * throughout.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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

constexpr Page plane = Page::Plane;

// Fills fields by role instead of by position, so a test can also give a text to a field that the
// operation does not need.
InputTexts planePage(Filled filled) {
    return pageTexts(plane, std::move(filled));
}

// This overload hides the three-argument one of the test namespace, so the call below must stay
// qualified; an unqualified call would find only this function and not compile.
InputTexts neededFilled(Operation operation, const std::vector<std::string>& inOrder) {
    return test::neededFilled(plane, operation, inOrder);
}

// a = (3;4), b = (6;8): |a|·|b| = 50.
std::vector<std::string> a34b68(const std::string& angle) {
    // The order is a.x, a.y, b.x, b.y, angle, as both products need it. The angle stays a text so
    // that rows can pass hexadecimal, padded or fractional forms.
    return {"3", "4", "6", "8", angle};
}

using PlaneOperations = CommaSeparatorTest;

// Texts carry at most 15 significant digits: √2 is 1.4142135623730951 as a double, rounds to
// 1,41421356237310 and loses its last zero. 65536 and 70000 would turn into 0 and 4464 if the
// number were cut to 16 bits. The extreme angles exercise the reduction by 360: 2147483648 =
// 360·5965232 + 128, so -2147483648° equals -128° or 232°. That angle has no positive counterpart
// in 32 bits, so it cannot simply be negated first. $5A is 5·16 + 10 = 90.
const std::vector<ResultCase> resultCases = {
    {"(1;2)+(3;4) → (4;6)", Operation::Sum, {"1", "2", "3", "4"}, "(4;6)"},
    {"(1;2)-(3;5) → (-2;-3)", Operation::Difference, {"1", "2", "3", "5"}, "(-2;-3)"},
    {"decimal commas 0,1+0,2 → 0,3", Operation::Sum, {"0,1", "-1,5", "0,2", "0,25"}, "(0,3;-1,25)"},
    {"3·(1;2) → (3;6)", Operation::NumberProduct, {"1", "2", "3"}, "(3;6)"},
    {"70000 is kept whole", Operation::NumberProduct, {"1", "2", "70000"}, "(70000;140000)"},
    {"65536 is kept whole", Operation::NumberProduct, {"1", "2", "65536"}, "(65536;131072)"},
    {"-1 negates", Operation::NumberProduct, {"1", "2", "-1"}, "(-1;-2)"},
    {"|(3;4)| → 5", Operation::Length, {"3", "4"}, "5"},
    {"|(-3;-4)| → 5", Operation::Length, {"-3", "-4"}, "5"},
    {"|(1;1)| → √2", Operation::Length, {"1", "1"}, "1,4142135623731"},
    {"squares of 1E200 fit the extended range",
     Operation::Length,
     {"1E200", "1E200"},
     "1,4142135623731E200"},

    // The angle is in whole degrees; the right angles are exact.
    {"cos 0° → 50", Operation::ScalarProduct, a34b68("0"), "50"},
    {"cos 90° → 0", Operation::ScalarProduct, a34b68("90"), "0"},
    {"cos -270° → 0", Operation::ScalarProduct, a34b68("-270"), "0"},
    {"cos 180° → -50", Operation::ScalarProduct, a34b68("180"), "-50"},
    {"cos -180° → -50", Operation::ScalarProduct, a34b68("-180"), "-50"},
    {"cos 270° → 0", Operation::ScalarProduct, a34b68("270"), "0"},
    {"cos 360° → 50", Operation::ScalarProduct, a34b68("360"), "50"},
    {"cos 450° → 0", Operation::ScalarProduct, a34b68("450"), "0"},
    {"cos 1° → 50·cos 1°", Operation::ScalarProduct, a34b68("1"), "49,9923847578196"},
    {"cos -1° → 50·cos 1°", Operation::ScalarProduct, a34b68("-1"), "49,9923847578196"},
    {"cos 361° → 50·cos 1°", Operation::ScalarProduct, a34b68("361"), "49,9923847578196"},
    {"cos -2147483648° is cos 232°", Operation::ScalarProduct, a34b68("-2147483648"),
     "-30,7830737662829"},
    {"cos 2147483647° is cos 127°", Operation::ScalarProduct, a34b68("2147483647"),
     "-30,0907511576024"},
    {"sin 0° → 0", Operation::VectorProduct, a34b68("0"), "0"},
    {"sin 90° → 50", Operation::VectorProduct, a34b68("90"), "50"},
    {"sin -270° → 50", Operation::VectorProduct, a34b68("-270"), "50"},
    {"sin 180° → 0", Operation::VectorProduct, a34b68("180"), "0"},
    {"sin 270° → -50", Operation::VectorProduct, a34b68("270"), "-50"},
    {"sin -90° → -50", Operation::VectorProduct, a34b68("-90"), "-50"},
    {"sin 450° → 50", Operation::VectorProduct, a34b68("450"), "50"},
    {"sin 1° → 50·sin 1°", Operation::VectorProduct, a34b68("1"), "0,872620321864176"},
    {"sin -1° → -50·sin 1°", Operation::VectorProduct, a34b68("-1"), "-0,872620321864176"},
    {"sin -2147483648° is sin 232°", Operation::VectorProduct, a34b68("-2147483648"),
     "-39,4005376803361"},
    {"hexadecimal angle $5A is 90°", Operation::VectorProduct, a34b68("$5A"), "50"},
    {"zero vector at 180° → 0", Operation::ScalarProduct, {"0", "0", "6", "8", "180"}, "0"},
};

TEST_F(PlaneOperations, ResultTexts) {
    for (const ResultCase& row : resultCases) {
        expectResult(plane, row);
    }
}

// No plane operation writes a.z, b.z, c, r.z or the plot; each writes exactly its own fields.
const std::vector<WrittenCase> writtenCases = {
    {"Sum", Operation::Sum, {"1", "2", "3", "4"}, {"a.x", "a.y", "b.x", "b.y", "r.x", "r.y"}},
    {"Difference",
     Operation::Difference,
     {"1", "2", "3", "4"},
     {"a.x", "a.y", "b.x", "b.y", "r.x", "r.y"}},
    {"NumberProduct",
     Operation::NumberProduct,
     {"1", "2", "3"},
     {"a.x", "a.y", "r.x", "r.y", "number"}},
    {"ScalarProduct",
     Operation::ScalarProduct,
     a34b68("1"),
     {"a.x", "a.y", "b.x", "b.y", "r.x", "r.y", "scalar", "angle"}},
    {"VectorProduct",
     Operation::VectorProduct,
     a34b68("1"),
     {"a.x", "a.y", "b.x", "b.y", "r.x", "r.y", "scalar", "angle"}},
    {"Length", Operation::Length, {"3", "4"}, {"a.x", "a.y", "r.x"}},
};

// The two products list r.x and r.y although their result is one number, because they keep the two
// lengths there. Length puts its result in r.x and leaves scalar alone.
TEST_F(PlaneOperations, EachOperationWritesExactlyItsFields) {
    for (const WrittenCase& row : writtenCases) {
        expectWritten(plane, row);
    }
}

// One record goes through four calculations, so each step also sees what the earlier ones left
// behind.
TEST_F(PlaneOperations, TheProductsStoreBothLengthsAndTheAngleAsTyped) {
    SharedValues values;
    calculate(plane, Operation::ScalarProduct, neededFilled(Operation::ScalarProduct, a34b68("0")),
              values);
    // |a| = √(9+16) = 5 goes to r.x and |b| = √(36+64) = 10 to r.y; scalar is 5·10·cos 0° = 50.
    EXPECT_EQ(values.r.x, 5);
    EXPECT_EQ(values.r.y, 10);
    EXPECT_EQ(values.scalar, 50);
    EXPECT_EQ(values.angle, 0);

    // 450 - 360 = 90, so the sine is exactly 1, yet the stored angle must remain what was typed
    // because the report prints it.
    calculate(plane, Operation::VectorProduct,
              neededFilled(Operation::VectorProduct, a34b68("450")), values);
    EXPECT_EQ(values.angle, 450); // not reduced to 90
    EXPECT_EQ(values.scalar, 50);

    // A negative angle keeps its sign in the record, even though -270° has the same cosine as 90°.
    calculate(plane, Operation::ScalarProduct,
              neededFilled(Operation::ScalarProduct, a34b68("-270")), values);
    EXPECT_EQ(values.angle, -270);

    // Needs only a.x, a.y and the number, so a is replaced while b and the angle stay from the
    // step before. 1,5·70000 = 105000 shows that the number enters the product uncut.
    calculate(plane, Operation::NumberProduct,
              neededFilled(Operation::NumberProduct, {"1,5", "2", "70000"}), values);
    EXPECT_EQ(values.number, 70000);
    EXPECT_EQ(values.r.x, 105000);
    EXPECT_EQ(values.angle, -270); // the number product leaves the angle alone
    EXPECT_EQ(values.b.x, 6);      // and b
}

// p is the product of the two stored lengths: √2 as a double, squared in extended, is
// 2.0000000000000004 once stored, where the unrounded extended roots would give 2.
TEST_F(PlaneOperations, TheScalarMultipliesTheStoredLengths) {
    SharedValues values;
    calculate(plane, Operation::ScalarProduct,
              neededFilled(Operation::ScalarProduct, {"1", "1", "1", "1", "0"}), values);
    // Exact equality is intended: r.x must hold the root rounded once to double, the same value
    // std::sqrt gives.
    EXPECT_EQ(values.r.x, std::sqrt(2.0));
    // The double nearest √2 lies about 9.7E-17 above it, so its square is about 2 + 2.7E-16.
    // Doubles just above 2 are 4.4E-16 apart, so this rounds up to 2.0000000000000004 and not down
    // to 2. A comparison with a tolerance would accept both ways of computing it.
    EXPECT_EQ(values.scalar, 2.0000000000000004);
}

// A cosine taken from a rounded π/2 is about 6E-17, which times 50 would show as a tiny number
// instead of 0. The right angles therefore need exact values.
TEST_F(PlaneOperations, ARightAngleGivesAnExactZeroNotATinyRemainder) {
    SharedValues values;
    calculate(plane, Operation::ScalarProduct, neededFilled(Operation::ScalarProduct, a34b68("90")),
              values);
    // The bits are compared because -0.0 == 0.0 is true; only the bit pattern tells +0 from -0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(values.scalar), 0u); // +0
    calculate(plane, Operation::VectorProduct,
              neededFilled(Operation::VectorProduct, a34b68("180")), values);
    // Compared by value, so the sign of the zero does not matter here.
    EXPECT_EQ(values.scalar, 0.0);
}

TEST_F(PlaneOperations, LengthReadsNoBFields) {
    // Starts from a record with known nonzero values, among them r.y = -111 and b.x = -104, so
    // that a stray write would show.
    SharedValues values = earlierValues();
    // The text abc could not be converted, so a result of 5 proves that b.x was not parsed.
    const InputTexts texts = planePage({{Ax, "3"}, {Ay, "4"}, {Bx, "abc"}});
    // std::get throws if the outcome holds another alternative than the result text, which also
    // fails the test.
    EXPECT_EQ(std::get<std::string>(calculate(plane, Operation::Length, texts, values)), "5");
    EXPECT_EQ(values.r.y, -111);
    EXPECT_EQ(values.b.x, -104);
}

// emptied counts from 0 in the needed order: for the products 4 is the angle, for NumberProduct 2
// is the number.
InputTexts without(Operation operation, std::vector<std::string> inOrder, std::size_t emptied) {
    return neededWithout(plane, operation, std::move(inOrder), emptied);
}

// All needed fields are tested for emptiness before the first one is parsed. That is why abc in
// a.x together with an empty angle must count as missing data and not as a conversion error, and
// why a valid a.x is not stored when a.y is empty.
const std::vector<EmptyCase> emptyCases = {
    {"Sum with a.y empty although a.x is valid", Operation::Sum,
     without(Operation::Sum, {"1", "2", "3", "4"}, 1)},
    {"ScalarProduct with the angle empty", Operation::ScalarProduct,
     without(Operation::ScalarProduct, a34b68("1"), 4)},
    {"an invalid a.x is never parsed when the angle is empty", Operation::VectorProduct,
     without(Operation::VectorProduct, {"abc", "4", "6", "8", "1"}, 4)},
    {"NumberProduct with the number empty", Operation::NumberProduct,
     without(Operation::NumberProduct, {"1", "2", "3"}, 2)},
    {"Length with a.x empty", Operation::Length, without(Operation::Length, {"3", "4"}, 0)},
    {"ScalarProduct without an angle field", Operation::ScalarProduct,
     [] {
         // Built by a lambda called on the spot, because the angle must never be set at all, which
         // is a different state from an empty text. Both must lead to the same outcome.
         InputTexts texts;
         for (Role role : {Ax, Ay, Bx, By}) {
             texts.set(role, "1");
         }
         return texts;
     }()},
};

TEST_F(PlaneOperations, AnEmptyNeededFieldChangesNothing) {
    for (const EmptyCase& row : emptyCases) {
        expectNotEnoughData(plane, row);
    }
}

// Each row gives the message, the fields already stored and the field where the parse stops.
// Fields are stored one by one in the needed order, so a bad b.x leaves a.x and a.y new. Angle and
// number are whole numbers: 1,5 is refused there, and so is a trailing blank.
const std::vector<FailureCase> conversionCases = {
    {"b.x «abc»",
     Operation::Sum,
     {"1", "2", "abc", "4"},
     "'abc' is not a valid floating point value",
     Names{"a.x", "a.y"},
     Bx},
    {"angle «1,5»", Operation::ScalarProduct, a34b68("1,5"), "'1,5' is not a valid integer value",
     Names{"a.x", "a.y", "b.x", "b.y"}, Angle},
    {"angle with a trailing blank", Operation::VectorProduct, a34b68("90 "),
     "'90 ' is not a valid integer value", Names{"a.x", "a.y", "b.x", "b.y"}, Angle},
    {"number «2,5»",
     Operation::NumberProduct,
     {"1", "2", "2,5"},
     "'2,5' is not a valid integer value",
     Names{"a.x", "a.y"},
     Number},
    {"a.x «1.5» with the comma separator",
     Operation::Length,
     {"1.5", "2"},
     "'1.5' is not a valid floating point value",
     Names{},
     Ax},
};

TEST_F(PlaneOperations, ATextThatIsNotANumberStopsAtThatField) {
    for (const FailureCase& row : conversionCases) {
        expectConversionError(plane, row);
    }
}

// The rows follow the order of the stores: inputs first, then r.x, r.y and scalar. Doubles end
// near 1.8E308. The length of (1,5E308;1,5E308) is about 2.1E308, so r.x fails; with that vector
// as b, r.x already holds |a| = 5 and r.y fails. 1E200·1E200 = 1E400 fails only at scalar, since
// both lengths fit.
const std::vector<FailureCase> overflowCases = {
    {"r.y of a sum",
     Operation::Sum,
     {"0", "1E308", "0", "1E308"},
     "Floating point overflow",
     Names{"a.x", "a.y", "b.x", "b.y", "r.x"},
     StoredResult::Ry},
    {"b.y «1E999» is not stored",
     Operation::Difference,
     {"1", "2", "3", "1E999"},
     "Floating point overflow",
     Names{"a.x", "a.y", "b.x"},
     By},
    {"a whole int32 number overflows the product",
     Operation::NumberProduct,
     {"1E300", "1", "2147483647"},
     "Floating point overflow",
     Names{"a.x", "a.y", "number"},
     StoredResult::Rx},
    {"the length of (1,5E308;1,5E308)",
     Operation::Length,
     {"1,5E308", "1,5E308"},
     "Floating point overflow",
     Names{"a.x", "a.y"},
     StoredResult::Rx},
    {"|b| overflows after |a| is stored",
     Operation::VectorProduct,
     {"3", "4", "1,5E308", "1,5E308", "1"},
     "Floating point overflow",
     Names{"a.x", "a.y", "b.x", "b.y", "r.x", "angle"},
     StoredResult::Ry},
    {"the scalar overflows while the lengths fit",
     Operation::ScalarProduct,
     {"1E200", "0", "1E200", "0", "0"},
     "Floating point overflow",
     Names{"a.x", "a.y", "b.x", "b.y", "r.x", "r.y", "angle"},
     StoredResult::Scalar},
};

TEST_F(PlaneOperations, AnOverflowingStoreKeepsTheOldValue) {
    for (const FailureCase& row : overflowCases) {
        expectOverflow(plane, row);
    }
}

TEST_F(PlaneOperations, MixedProductIsNotAPlaneOperation) {
    // The untouched copy is what the record is compared with after the exception.
    const SharedValues before = earlierValues();
    SharedValues values = before;
    // The texts are complete and valid for a sum, so the exception can only come from the
    // operation itself. It must be thrown before anything is stored.
    EXPECT_THROW(calculate(plane, Operation::MixedProduct,
                           neededFilled(Operation::Sum, {"1", "2", "3", "4"}), values),
                 std::invalid_argument);
    EXPECT_EQ(changedFields(before, values), Names{});
}

} // namespace
} // namespace vectors
