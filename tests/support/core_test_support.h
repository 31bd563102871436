#pragma once
// What the operation and report tests of both pages share: the comma separator they type
// with, a record left by earlier calculations for the field-by-field comparison of records
// (changedFields, shared_values_fields.h), the pages' field texts, and the checks run over
// their tables of cases.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "pages/plane_operations.h"
#include "pages/shared_values.h"
#include "support/shared_values_fields.h"
#include "pages/space_operations.h"

namespace vectors::test {

using Names = std::vector<std::string>;

// The pages are typed with the Russian decimal comma; the separator is a process-wide
// setting, so it goes back to '.' for whatever runs next.
class CommaSeparatorTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(','); }
    void TearDown() override { setDecimalSeparator('.'); }
};

// A record left by earlier calculations: every field holds a value no test input produces
// (-101, -102, … in the record's order), so any field a calculation writes shows up as changed.
inline SharedValues earlierValues() {
    SharedValues v;
    int next = -101;
    forEachField([&](const char*, FieldWriter, auto& field) { field = next--; }, v);
    return v;
}

using Filled = std::vector<std::pair<Role, std::string>>;

// The page's input fields all present, the ones not listed empty.
inline InputTexts pageTexts(Page page, Filled filled) {
    using enum Role;
    InputTexts texts;
    const std::vector<Role> fields = page == Page::Space
                                         ? std::vector{Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz, Number}
                                         : std::vector{Ax, Ay, Bx, By, Number, Angle};
    for (Role role : fields) {
        texts.set(role, "");
    }
    for (auto& [role, text] : filled) {
        texts.set(role, std::move(text));
    }
    return texts;
}

// The needed fields of an operation filled in their order of test and parse.
inline InputTexts neededFilled(Page page, Operation operation,
                               const std::vector<std::string>& inOrder) {
    const std::vector<Role> roles = neededRoles(page, operation);
    Filled filled;
    for (std::size_t i = 0; i < roles.size() && i < inOrder.size(); ++i) {
        filled.emplace_back(roles[i], inOrder[i]);
    }
    return pageTexts(page, filled);
}

// The same with one of them emptied.
inline InputTexts neededWithout(Page page, Operation operation, std::vector<std::string> inOrder,
                                std::size_t emptied) {
    inOrder[emptied].clear();
    return neededFilled(page, operation, inOrder);
}

// The press of the page's "Вычислить!".
inline CalculationOutcome calculateOn(Page page, Operation operation, const InputTexts& texts,
                                      SharedValues& values) {
    return page == Page::Space ? calculateSpace(operation, texts, values)
                               : calculatePlane(operation, texts, values);
}

// What the result field shows after a calculation that must succeed.
inline std::string resultShown(Page page, Operation operation, const InputTexts& texts,
                               SharedValues& values) {
    return std::get<std::string>(calculateOn(page, operation, texts, values));
}

struct ResultCase {
    std::string name;
    Operation operation;
    std::vector<std::string> texts; // the needed fields in order
    std::string result;
};

inline void expectResult(Page page, const ResultCase& row) {
    SCOPED_TRACE(row.name);
    SharedValues values;
    const CalculationOutcome outcome =
        calculateOn(page, row.operation, neededFilled(page, row.operation, row.texts), values);
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    EXPECT_EQ(std::get<std::string>(outcome), row.result);
}

struct WrittenCase {
    std::string name;
    Operation operation;
    std::vector<std::string> texts;
    Names written;
};

inline void expectWritten(Page page, const WrittenCase& row) {
    SCOPED_TRACE(row.name);
    const SharedValues before = earlierValues();
    SharedValues values = before;
    calculateOn(page, row.operation, neededFilled(page, row.operation, row.texts), values);
    EXPECT_EQ(changedFields(before, values), row.written);
}

struct EmptyCase {
    std::string name;
    Operation operation;
    InputTexts texts;
};

inline void expectNotEnoughData(Page page, const EmptyCase& row) {
    SCOPED_TRACE(row.name);
    const SharedValues before = earlierValues();
    SharedValues values = before;
    const CalculationOutcome outcome = calculateOn(page, row.operation, row.texts, values);
    EXPECT_TRUE(std::holds_alternative<NotEnoughData>(outcome));
    EXPECT_EQ(changedFields(before, values), Names{});
}

struct FailureCase {
    std::string name;
    Operation operation;
    std::vector<std::string> texts;
    std::string message;
    Names stored; // what is new when the call has raised
};

// The calculation of the row must raise Failure with the row's message (`check` looks at it
// further) and must by then have changed exactly the row's fields.
template <typename Failure>
void expectRaised(Page page, const FailureCase& row,
                  const std::function<void(const Failure&)>& check = {}) {
    SCOPED_TRACE(row.name);
    const SharedValues before = earlierValues();
    SharedValues values = before;
    try {
        calculateOn(page, row.operation, neededFilled(page, row.operation, row.texts), values);
        ADD_FAILURE() << "nothing raised";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), row.message.c_str());
        if (check) {
            check(failure);
        }
    }
    EXPECT_EQ(changedFields(before, values), row.stored);
}

inline void expectConversionError(Page page, const FailureCase& row) {
    expectRaised<ConversionError>(page, row);
}

inline void expectOverflow(Page page, const FailureCase& row) {
    expectRaised<FloatFault>(page, row, [](const FloatFault& fault) {
        EXPECT_EQ(fault.kind(), FloatFaultKind::Overflow);
    });
}

// A report takes the results only from the result field's text: a record whose r and scalar
// differ gives the same lines for every operation.
template <typename BuildReport>
void expectResultsOnlyFromTheField(BuildReport build, const SharedValues& values,
                                   const std::string& resultField,
                                   std::initializer_list<Operation> operations) {
    SharedValues altered = values;
    altered.r = {99, 98, 97};
    altered.scalar = 96;
    for (Operation operation : operations) {
        EXPECT_EQ(build(operation, altered, resultField), build(operation, values, resultField));
    }
}

} // namespace vectors::test
