#include "pages/page_description.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "arithmetic/float_fault.h"
#include "conclusions/conclusions.h"
#include "number_text/number_text.h"
#include "pages/described_pages.h"

namespace vectors {

namespace {

// In the order of Page, one for every page.
const std::array<const PageDescription*, pageCount>& descriptions() {
    static const std::array described = {
        &described::spacePage(),
        &described::planePage(),
        &described::measuresPage(),
    };
    static_assert(std::tuple_size_v<decltype(described)> == pageCount,
                  "a page without a description");
    return described;
}

// Where the value of a role is stored; the type of the field decides the parser: parseReal
// for a coordinate and for α and β, parseInteger for a whole number (m, the angle).
std::variant<double*, std::int32_t*> roleField(SharedValues& values, Role role) {
    switch (role) {
    case Role::Ax:
        return &values.a.x;
    case Role::Ay:
        return &values.a.y;
    case Role::Az:
        return &values.a.z;
    case Role::Bx:
        return &values.b.x;
    case Role::By:
        return &values.b.y;
    case Role::Bz:
        return &values.b.z;
    case Role::Cx:
        return &values.c.x;
    case Role::Cy:
        return &values.c.y;
    case Role::Cz:
        return &values.c.z;
    case Role::Number:
        return &values.number;
    case Role::Angle:
        return &values.angle;
    case Role::PointAx:
        return &values.pointA.x;
    case Role::PointAy:
        return &values.pointA.y;
    case Role::PointAz:
        return &values.pointA.z;
    case Role::PointBx:
        return &values.pointB.x;
    case Role::PointBy:
        return &values.pointB.y;
    case Role::PointBz:
        return &values.pointB.z;
    case Role::PointCx:
        return &values.pointC.x;
    case Role::PointCy:
        return &values.pointC.y;
    case Role::PointCz:
        return &values.pointC.z;
    case Role::Alpha:
        return &values.alpha;
    case Role::Beta:
        break;
    }
    return &values.beta;
}

std::optional<Role> firstEmpty(const InputTexts& texts, std::span<const Role> roles) {
    for (Role role : roles) {
        const std::string* text = texts.get(role);
        if (text == nullptr || text->empty()) {
            return role;
        }
    }
    return std::nullopt;
}

// Parses the texts in the order given and stores each value before the next text is read, so
// that a failing parse leaves the earlier fields new and this and the later ones untouched.
// The assignment happens only after the parser has returned; its failure names the role.
void parseAndStore(const InputTexts& texts, std::span<const Role> roles, SharedValues& values) {
    for (Role role : roles) {
        const std::string& text = *texts.get(role);
        try {
            const std::variant<double*, std::int32_t*> field = roleField(values, role);
            if (double* const* real = std::get_if<double*>(&field)) {
                **real = parseReal(text);
            } else {
                *std::get<std::int32_t*>(field) = parseInteger(text);
            }
        } catch (const ConversionError& error) {
            throw FieldConversionError(error, role);
        } catch (const FloatFault& fault) {
            throw CalculationFault(fault, role);
        }
    }
}

} // namespace

const PageDescription& pageDescription(Page page) {
    return *descriptions().at(pageIndex(page));
}

const OperationRow* findOperation(Page page, Operation operation) {
    for (const OperationRow& row : pageDescription(page).operations) {
        if (row.operation == operation) {
            return &row;
        }
    }
    return nullptr;
}

const OperationRow& operationRow(Page page, Operation operation) {
    if (const OperationRow* row = findOperation(page, operation)) {
        return *row;
    }
    throw std::invalid_argument("the " + std::string(pageDescription(page).name) +
                                " page has no such operation");
}

std::optional<Role> firstEmptyField(Page page, Operation operation, const InputTexts& texts) {
    return firstEmpty(texts, operationRow(page, operation).neededRoles);
}

std::vector<Role> neededRoles(Page page, Operation operation) {
    const std::span<const Role> roles = operationRow(page, operation).neededRoles;
    return {roles.begin(), roles.end()};
}

CalculationOutcome calculate(Page page, Operation operation, const InputTexts& texts,
                             SharedValues& values) {
    const OperationRow& row = operationRow(page, operation);
    if (firstEmpty(texts, row.neededRoles).has_value()) {
        return NotEnoughData{};
    }
    CalculationHistory& history = values.history;
    history.lastStored = PageOperation{page, operation};
    // Failed until the result text stands: whatever is raised on the way leaves it set.
    bool& failed = history.failed[pageIndex(page)];
    failed = true;
    parseAndStore(texts, row.neededRoles, values);
    if (row.directionCheck != nullptr) {
        if (std::optional<NoDirection> none = row.directionCheck(values)) {
            return *std::move(none);
        }
    }
    row.compute(values);
    std::string text = row.resultText(values);
    failed = false;
    return text;
}

ReportLines buildReport(Page page, const OperationRow& row, const SharedValues& values,
                        std::string_view resultFieldText) {
    ReportLines lines;
    lines.push_back(row.formulaLine(values));
    std::string result(row.resultLabel);
    result += resultFieldText;
    result += "}";
    lines.push_back(std::move(result));
    if (!row.extraLine.empty()) {
        lines.emplace_back(row.extraLine);
    }
    if (row.conclusions != nullptr) {
        // The heading, the warning when the page's last calculation stopped on a failure (the
        // stored values may then come from different calculations), then the facts.
        const bool failed = values.history.failed[pageIndex(page)];
        ReportLines block = conclusionsBlock(row.conclusions(values), failed);
        lines.insert(lines.end(), std::make_move_iterator(block.begin()),
                     std::make_move_iterator(block.end()));
    }
    return lines;
}

ReportLines buildReport(Page page, Operation operation, const SharedValues& values,
                        std::string_view resultFieldText) {
    return buildReport(page, operationRow(page, operation), values, resultFieldText);
}

} // namespace vectors
