#pragma once
// What the operation and report tests of the pages share: the comma separator they type
// with, a record left by earlier calculations for the field-by-field comparison of records
// (changedFields, shared_values_fields.h), the pages' field texts, and the checks run over
// their tables of cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "arithmetic/float_fault.h"
#include "conclusions/conclusions.h"
#include "number_text/number_text.h"
#include "pages/calculation_failure.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/shared_values_fields.h"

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
    InputTexts texts;
    for (Role role : pageDescription(page).fields) {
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

// What the result field shows after a calculation that must succeed.
inline std::string resultShown(Page page, Operation operation, const InputTexts& texts,
                               SharedValues& values) {
    return std::get<std::string>(calculate(page, operation, texts, values));
}

// The names that follow the fields changed by a calculation that got past the emptiness test:
// the history always notes the page and operation, and marks the page failed when the
// calculation raised (a record of earlierValues had none failed).
inline Names withHistory(Names fields, Page page, bool failed) {
    fields.emplace_back("lastStored");
    if (failed) {
        fields.push_back(failedName(page));
    }
    return fields;
}

inline void expectHistory(const SharedValues& values, Page page, Operation operation, bool failed) {
    EXPECT_EQ(values.history.lastStored, (PageOperation{page, operation}));
    EXPECT_EQ(values.history.failed[pageIndex(page)], failed);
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
        calculate(page, row.operation, neededFilled(page, row.operation, row.texts), values);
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
    calculate(page, row.operation, neededFilled(page, row.operation, row.texts), values);
    EXPECT_EQ(changedFields(before, values), withHistory(row.written, page, false));
    expectHistory(values, page, row.operation, false);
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
    const CalculationOutcome outcome = calculate(page, row.operation, row.texts, values);
    EXPECT_TRUE(std::holds_alternative<NotEnoughData>(outcome));
    EXPECT_EQ(changedFields(before, values), Names{});
}

// A zero vector where the operation needs a direction: the row's outcome, with the inputs
// (`stored`) new, no result written, and the page's calculation marked failed.
struct NoDirectionCase {
    std::string name;
    Operation operation;
    std::vector<std::string> texts;
    NoDirection outcome;
    Names stored;
};

inline void expectNoDirection(Page page, const NoDirectionCase& row) {
    SCOPED_TRACE(row.name);
    const SharedValues before = earlierValues();
    SharedValues values = before;
    const CalculationOutcome outcome =
        calculate(page, row.operation, neededFilled(page, row.operation, row.texts), values);
    const auto* none = std::get_if<NoDirection>(&outcome);
    ASSERT_NE(none, nullptr) << "not NoDirection";
    EXPECT_EQ(roleFieldName(none->field), roleFieldName(row.outcome.field));
    EXPECT_EQ(none->message, row.outcome.message);
    EXPECT_EQ(changedFields(before, values), withHistory(row.stored, page, true));
    expectHistory(values, page, row.operation, true);
}

struct FailureCase {
    std::string name;
    Operation operation;
    std::vector<std::string> texts;
    std::string message;
    Names stored;       // what is new when the call has raised
    FailedValue failed; // the field or the result the failure names
};

// A role by the name of its field, a result by its own name.
inline std::string failedValueName(const FailedValue& value) {
    if (const Role* role = std::get_if<Role>(&value)) {
        return roleFieldName(*role);
    }
    return std::string(storedResultName(std::get<StoredResult>(value)));
}

// The calculation of the row must raise Failure with the row's message (`check` looks at it
// further), naming the row's field or result, and must by then have changed exactly the row's
// fields and marked the page's calculation failed.
template <typename Failure>
void expectRaised(Page page, const FailureCase& row,
                  const std::function<void(const Failure&)>& check = {}) {
    SCOPED_TRACE(row.name);
    const SharedValues before = earlierValues();
    SharedValues values = before;
    try {
        calculate(page, row.operation, neededFilled(page, row.operation, row.texts), values);
        ADD_FAILURE() << "nothing raised";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), row.message.c_str());
        const auto* place = dynamic_cast<const CalculationFailure*>(&failure);
        if (place == nullptr) {
            ADD_FAILURE() << "the failure names no field";
        } else {
            EXPECT_EQ(failedValueName(place->failedValue()), failedValueName(row.failed));
        }
        if (check) {
            check(failure);
        }
    }
    EXPECT_EQ(changedFields(before, values), withHistory(row.stored, page, true));
    expectHistory(values, page, row.operation, true);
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
// differ gives the same lines for every operation of the page.
inline void expectResultsOnlyFromTheField(Page page, const SharedValues& values,
                                          const std::string& resultField) {
    SharedValues altered = values;
    altered.r = {99, 98, 97};
    altered.scalar = 96;
    for (const OperationRow& row : pageDescription(page).operations) {
        EXPECT_EQ(buildReport(page, row.operation, altered, resultField),
                  buildReport(page, row.operation, values, resultField));
    }
}

// The lines a report always had: those before the conclusions, which follow them under their
// heading.
inline ReportLines linesBeforeConclusions(ReportLines lines) {
    lines.erase(std::find(lines.begin(), lines.end(), conclusionsHeading), lines.end());
    return lines;
}

} // namespace vectors::test
