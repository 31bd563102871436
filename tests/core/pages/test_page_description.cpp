// The pages' descriptions as the windows, the tests and the fuzzers read them: every page in
// its place, its fields and operations in the order of the form, the one refusal of an
// operation a page lacks, the first empty needed field, the conclusions after a report's lines,
// and the calculations' history in the shared record.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "support/core_test_support.h"

namespace vectors {
namespace {

using enum Role;
using enum Operation;
using test::CommaSeparatorTest;
using test::earlierValues;
using test::Names;

const std::vector<Operation> everyOperation = {
    Sum,         Difference,   NumberProduct, ScalarProduct, VectorProduct,  MixedProduct,
    Length,      AngleBetween, UnitVector,    Projection,    VectorByPoints, LinearCombination,
    TriangleArea};

std::vector<Operation> operationsOf(Page page) {
    std::vector<Operation> operations;
    for (const OperationRow& row : pageDescription(page).operations) {
        operations.push_back(row.operation);
    }
    return operations;
}

TEST(PageDescriptions, EveryPageIsDescribedInItsPlace) {
    ASSERT_EQ(allPages().size(), pageCount);
    EXPECT_EQ(allPages(), (std::array{Page::Space, Page::Plane, Page::Measures}));
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < pageCount; ++i) {
        const Page page = allPages()[i];
        const PageDescription& description = pageDescription(page);
        SCOPED_TRACE(description.name);
        EXPECT_EQ(pageIndex(page), i);
        EXPECT_EQ(description.page, page);
        EXPECT_TRUE(names.insert(description.name).second) << "a second page of that name";
        const std::vector<Operation> operations = operationsOf(page);
        EXPECT_EQ(std::set(operations.begin(), operations.end()).size(), operations.size())
            << "an operation listed twice";
        // A needed field the page lacks would make the operation say "Недостаточно данных!"
        // whatever is typed.
        for (const OperationRow& row : description.operations) {
            for (Role role : row.neededRoles) {
                EXPECT_NE(std::find(description.fields.begin(), description.fields.end(), role),
                          description.fields.end());
            }
        }
    }
}

// The order of the form: the fuzzers and the window pick operations and fill fields by place.
TEST(PageDescriptions, FieldsAndOperationsInTheOrderOfTheForm) {
    const PageDescription& space = pageDescription(Page::Space);
    EXPECT_EQ(space.coordinates, 3u);
    EXPECT_EQ(std::vector(space.fields.begin(), space.fields.end()),
              (std::vector{Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz, Number}));
    EXPECT_EQ(operationsOf(Page::Space), (std::vector{Sum, Difference, NumberProduct, ScalarProduct,
                                                      VectorProduct, MixedProduct}));
    const PageDescription& plane = pageDescription(Page::Plane);
    EXPECT_EQ(plane.coordinates, 2u);
    EXPECT_EQ(std::vector(plane.fields.begin(), plane.fields.end()),
              (std::vector{Ax, Ay, Bx, By, Number, Angle}));
    EXPECT_EQ(operationsOf(Page::Plane),
              (std::vector{Sum, Difference, NumberProduct, ScalarProduct, VectorProduct, Length}));
    const PageDescription& measures = pageDescription(Page::Measures);
    EXPECT_EQ(measures.coordinates, 3u);
    EXPECT_EQ(std::vector(measures.fields.begin(), measures.fields.end()),
              (std::vector{Ax, Ay, Az, Bx, By, Bz, PointAx, PointAy, PointAz, PointBx, PointBy,
                           PointBz, PointCx, PointCy, PointCz, Alpha, Beta}));
    EXPECT_EQ(operationsOf(Page::Measures),
              (std::vector{Length, AngleBetween, UnitVector, Projection, VectorByPoints,
                           LinearCombination, TriangleArea}));
}

// Every way in refuses an operation the page lacks alike, and changes nothing.
TEST(PageDescriptions, AnOperationThePageLacksIsRefusedEverywhere) {
    int refused = 0;
    for (Page page : allPages()) {
        const std::vector<Operation> offered = operationsOf(page);
        for (Operation operation : everyOperation) {
            if (std::find(offered.begin(), offered.end(), operation) != offered.end()) {
                EXPECT_EQ(&operationRow(page, operation), findOperation(page, operation));
                continue;
            }
            ++refused;
            const std::string message =
                "the " + std::string(pageDescription(page).name) + " page has no such operation";
            EXPECT_EQ(findOperation(page, operation), nullptr);
            const SharedValues before = earlierValues();
            SharedValues values = before;
            InputTexts texts;
            for (Role role : pageDescription(page).fields) {
                texts.set(role, "1");
            }
            const auto refuses = [&message](auto call) {
                try {
                    call();
                    ADD_FAILURE() << "not refused: " << message;
                } catch (const std::invalid_argument& error) {
                    EXPECT_EQ(error.what(), message);
                }
            };
            refuses([&] { operationRow(page, operation); });
            refuses([&] { neededRoles(page, operation); });
            refuses([&] { calculate(page, operation, texts, values); });
            refuses([&] { buildReport(page, operation, values, "1"); });
            EXPECT_EQ(test::changedFields(before, values), Names{});
        }
    }
    // On the space page Length and the measures page's six others; on the plane page
    // MixedProduct and the same six; on the measures page the six of the space page.
    EXPECT_EQ(refused, 7 + 7 + 6);
}

ReportLines twoConclusions(const SharedValues& values) {
    return {"r.x is " + formatReal(values.r.x), "and that is all"};
}

using Reports = CommaSeparatorTest;
using Calculations = CommaSeparatorTest;

// What a result means comes after the lines the report always had, which stay as they were.
TEST_F(Reports, ConclusionsFollowTheLinesItAlwaysHad) {
    SharedValues values;
    const std::string shown = test::resultShown(
        Page::Plane, Length, test::neededFilled(Page::Plane, Length, {"3", "4"}), values);
    const ReportLines plain =
        test::linesBeforeConclusions(buildReport(Page::Plane, Length, values, shown));
    EXPECT_EQ(plain,
              (ReportLines{"Длиной  вектора a  является число равное sqrt(3*3+4*4)",
                           "Результат вычислений - число с={5}", "SQRT- квадратный корень"}));

    OperationRow row = operationRow(Page::Plane, Length);
    row.conclusions = nullptr;
    EXPECT_EQ(buildReport(Page::Plane, row, values, shown), plain);
    row.conclusions = twoConclusions;
    ReportLines expected = plain;
    expected.insert(expected.end(), {"Выводы:", "r.x is 5", "and that is all"});
    EXPECT_EQ(buildReport(Page::Plane, row, values, shown), expected);
}

// The history says which page and operation stored values last, and whether each page's last
// calculation failed; only a calculation past the emptiness test writes it.
TEST_F(Calculations, HistoryInTheSharedRecord) {
    SharedValues values;
    const auto page = [](Page p, test::Filled filled) { return test::pageTexts(p, filled); };
    const auto failed = [&values](Page p) { return values.history.failed[pageIndex(p)]; };
    EXPECT_EQ(values.history.lastStored, std::nullopt);

    calculate(Page::Plane, Sum, page(Page::Plane, {{Ax, "1"}}), values);
    EXPECT_EQ(values.history.lastStored, std::nullopt) << "not enough data writes nothing";
    EXPECT_FALSE(failed(Page::Plane));

    // Raised at the first field: nothing else is stored, yet the operation is noted.
    EXPECT_THROW(
        calculate(Page::Space, Difference,
                  test::neededFilled(Page::Space, Difference, {"x", "2", "3", "4", "5", "6"}),
                  values),
        ConversionError);
    EXPECT_EQ(values.history.lastStored, (PageOperation{Page::Space, Difference}));
    EXPECT_TRUE(failed(Page::Space));
    EXPECT_FALSE(failed(Page::Plane));

    calculate(Page::Plane, Length, test::neededFilled(Page::Plane, Length, {"3", "4"}), values);
    EXPECT_EQ(values.history.lastStored, (PageOperation{Page::Plane, Length}));
    EXPECT_TRUE(failed(Page::Space)) << "a page's mark is its own";
    EXPECT_FALSE(failed(Page::Plane));

    calculate(Page::Space, Sum, page(Page::Space, {}), values);
    EXPECT_EQ(values.history.lastStored, (PageOperation{Page::Plane, Length}));
    EXPECT_TRUE(failed(Page::Space)) << "not enough data keeps the mark";

    calculate(Page::Space, NumberProduct,
              test::neededFilled(Page::Space, NumberProduct, {"1", "2", "3", "4"}), values);
    EXPECT_EQ(values.history.lastStored, (PageOperation{Page::Space, NumberProduct}));
    EXPECT_FALSE(failed(Page::Space)) << "a success clears the mark";

    EXPECT_THROW(
        calculate(Page::Plane, ScalarProduct,
                  test::neededFilled(Page::Plane, ScalarProduct, {"1E200", "0", "1E200", "0", "0"}),
                  values),
        FloatFault);
    EXPECT_EQ(values.history.lastStored, (PageOperation{Page::Plane, ScalarProduct}));
    EXPECT_TRUE(failed(Page::Plane));
    EXPECT_FALSE(failed(Page::Space));
}

// The failures keep the message, kind and class of what raised them, and name where.
TEST_F(Calculations, FailuresAreTheSystemsOwnAndNameTheirPlace) {
    SharedValues values;
    try {
        calculate(Page::Space, Sum,
                  test::neededFilled(Page::Space, Sum, {"1", "2", "3", "1E400", "5", "6"}), values);
        ADD_FAILURE() << "nothing raised";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "Floating point overflow");
        const auto* fault = dynamic_cast<const FloatFault*>(&failure);
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->kind(), FloatFaultKind::Overflow);
        const auto* place = dynamic_cast<const CalculationFailure*>(&failure);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->role(), Bx);
        EXPECT_EQ(place->result(), std::nullopt);
    }
    try {
        calculate(Page::Plane, Length,
                  test::neededFilled(Page::Plane, Length, {"1,5E308", "1,5E308"}), values);
        ADD_FAILURE() << "nothing raised";
    } catch (const CalculationFault& fault) {
        EXPECT_EQ(fault.role(), std::nullopt);
        EXPECT_EQ(fault.result(), StoredResult::Rx);
        EXPECT_EQ(storedResultName(*fault.result()), "r.x");
    }
    try {
        calculate(Page::Plane, NumberProduct,
                  test::neededFilled(Page::Plane, NumberProduct, {"1", "2", std::string("1\0", 2)}),
                  values);
        ADD_FAILURE() << "nothing raised";
    } catch (const FieldConversionError& error) {
        EXPECT_STREQ(error.what(), "'1\\0' is not a valid integer value");
        EXPECT_EQ(error.role(), Number);
    }
}

// The first empty needed field is the one the emptiness test stops at: on every operation of
// every page, each needed field emptied in turn (the earlier ones filled, the later ones empty
// too, or filled), a field the texts lack, and a text of blanks, which is not empty.
TEST(FirstEmptyField, IsWhereCalculateFindsNotEnoughData) {
    for (Page page : allPages()) {
        for (const OperationRow& row : pageDescription(page).operations) {
            SCOPED_TRACE(std::string(pageDescription(page).name) + " operation " +
                         std::to_string(static_cast<int>(row.operation)));
            const std::vector<Role> needed = neededRoles(page, row.operation);
            const std::vector<std::string> ones(needed.size(), "1");
            SharedValues values;
            const auto notEnough = [&](const InputTexts& texts) {
                const SharedValues before = values;
                const bool refused = std::holds_alternative<NotEnoughData>(
                    calculate(page, row.operation, texts, values));
                EXPECT_EQ(test::changedFields(before, values), Names{});
                return refused;
            };
            for (std::size_t i = 0; i < needed.size(); ++i) {
                SCOPED_TRACE("emptied " + std::to_string(i));
                const InputTexts laterFilled = test::neededWithout(page, row.operation, ones, i);
                EXPECT_EQ(firstEmptyField(page, row.operation, laterFilled), needed[i]);
                EXPECT_TRUE(notEnough(laterFilled));
                const std::vector<std::string> before(ones.begin(), ones.begin() + i);
                const InputTexts laterEmpty = test::neededFilled(page, row.operation, before);
                EXPECT_EQ(firstEmptyField(page, row.operation, laterEmpty), needed[i]);
                EXPECT_TRUE(notEnough(laterEmpty));
            }
            InputTexts lacking;
            EXPECT_EQ(firstEmptyField(page, row.operation, lacking), needed.front());
            EXPECT_TRUE(notEnough(lacking));
            const std::vector<std::string> blanks(needed.size(), " ");
            EXPECT_EQ(firstEmptyField(page, row.operation,
                                      test::neededFilled(page, row.operation, blanks)),
                      std::nullopt);
            EXPECT_EQ(
                firstEmptyField(page, row.operation, test::neededFilled(page, row.operation, ones)),
                std::nullopt);
        }
    }
    EXPECT_THROW(firstEmptyField(Page::Plane, MixedProduct, InputTexts{}), std::invalid_argument);
}

// A result is named like the field of the record it is stored in, each by a name of its own.
TEST(StoredResults, AreNamedLikeTheRecordsFields) {
    std::set<std::string> fields;
    const SharedValues record;
    test::forEachField(
        [&fields](const char* name, test::FieldWriter, auto) { fields.insert(name); }, record);
    std::set<std::string_view> names;
    for (StoredResult result :
         {StoredResult::Rx, StoredResult::Ry, StoredResult::Rz, StoredResult::Scalar}) {
        const std::string_view name = storedResultName(result);
        EXPECT_TRUE(fields.contains(std::string(name))) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 4u);
}

} // namespace
} // namespace vectors
