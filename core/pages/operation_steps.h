#pragma once
// Steps both pages' calculations and reports share: the emptiness test, the parse-and-store
// phase, the road of a calculation, the report lines written coordinate by coordinate and the
// result line, and the writing of numbers. Private to the core.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/extended.h"
#include "number_text/number_text.h"
#include "pages/shared_values.h"

namespace vectors::steps {

// True when every needed field holds at least one character. A page without the field counts
// as empty; a text of blanks is not empty (the parser judges it).
inline bool allFilled(const InputTexts& texts, const std::vector<Role>& roles) {
    for (Role role : roles) {
        const std::string* text = texts.get(role);
        if (text == nullptr || text->empty()) {
            return false;
        }
    }
    return true;
}

inline double& coordinate(SharedValues& values, Role role) {
    switch (role) {
    case Role::Ax:
        return values.a.x;
    case Role::Ay:
        return values.a.y;
    case Role::Az:
        return values.a.z;
    case Role::Bx:
        return values.b.x;
    case Role::By:
        return values.b.y;
    case Role::Bz:
        return values.b.z;
    case Role::Cx:
        return values.c.x;
    case Role::Cy:
        return values.c.y;
    case Role::Cz:
        return values.c.z;
    case Role::Number:
    case Role::Angle:
        break;
    }
    throw std::invalid_argument("not a coordinate role");
}

// Parses the texts in the order given and stores each value before the next text is read, so
// that a failing parse leaves the earlier fields new and this and the later ones untouched.
// The assignment happens only after the parser has returned.
inline void parseAndStore(const InputTexts& texts, const std::vector<Role>& roles,
                          SharedValues& values) {
    for (Role role : roles) {
        const std::string& text = *texts.get(role);
        switch (role) {
        case Role::Number:
            values.number = parseInteger(text);
            break;
        case Role::Angle:
            values.angle = parseInteger(text);
            break;
        default:
            coordinate(values, role) = parseReal(text);
            break;
        }
    }
}

// A page's calculation: nothing is parsed or stored unless every needed field is filled; then
// the texts are stored, the page's formulas computed from the stored values, and the result
// written as the page's result field shows it.
using Formulas = void (*)(Operation, SharedValues&);
using ResultText = std::string (*)(Operation, const SharedValues&);

inline CalculationOutcome calculate(Page page, Operation operation, const InputTexts& texts,
                                    SharedValues& values, Formulas compute, ResultText resultText) {
    const std::vector<Role> roles = neededRoles(page, operation);
    if (!allFilled(texts, roles)) {
        return NotEnoughData{};
    }
    parseAndStore(texts, roles, values);
    compute(operation, values);
    return resultText(operation, values);
}

inline Extended wide(double value) {
    return value;
}

// Whole numbers are written through formatReal like the coordinates; an int32 is exact as a
// double.
inline std::string wholeText(std::int32_t value) {
    return formatReal(static_cast<double>(value));
}

inline std::string spaceVectorText(const Vector3& v) {
    return "(" + formatReal(v.x) + ";" + formatReal(v.y) + ";" + formatReal(v.z) + ")";
}

inline std::string planeVectorText(const Vector3& v) {
    return "(" + formatReal(v.x) + ";" + formatReal(v.y) + ")";
}

// The formula lines both pages write alike, coordinate by coordinate over the page's two or
// three coordinates: Sum, Difference and NumberProduct. Their vector letter а is Cyrillic, b and
// the m of «mа» are Latin.
inline std::string coordinatewiseFormula(Page page, Operation operation, const SharedValues& v) {
    const std::array a = {v.a.x, v.a.y, v.a.z};
    const std::array b = {v.b.x, v.b.y, v.b.z};
    const bool byNumber = operation == Operation::NumberProduct;
    const std::string m = byNumber ? wholeText(v.number) : std::string();
    std::string line;
    const char* sign = "";
    switch (operation) {
    case Operation::Sum:
        line = "Суммой векторов а и b является вектор а+b={";
        sign = "+";
        break;
    case Operation::Difference:
        line = "Разницей векторов а и b является вектор а-b={";
        sign = "-";
        break;
    case Operation::NumberProduct:
        line = "Произведением вектора а на число " + m + " является вектор mа={";
        break;
    default:
        throw std::invalid_argument("not an operation written coordinate by coordinate");
    }
    const std::size_t coordinates = page == Page::Space ? 3 : 2;
    for (std::size_t i = 0; i < coordinates; ++i) {
        if (i > 0) {
            line += ";";
        }
        line += byNumber ? m + "*" + formatReal(a[i]) : formatReal(a[i]) + sign + formatReal(b[i]);
    }
    return line + "}";
}

// The report's result line: the operation's label around the result field's text as it stands.
// The plane page's vector product is a number (|a|·|b|·sin), so its label is the number's. The
// labels write Latin a, b, m, x and a Cyrillic с in «число с».
inline std::string resultLine(Page page, Operation operation, std::string_view resultFieldText) {
    std::string line;
    switch (operation) {
    case Operation::Sum:
        line = "Результат вычислений - вектор a+b={";
        break;
    case Operation::Difference:
        line = "Результат вычислений - вектор a-b={";
        break;
    case Operation::NumberProduct:
        line = "Результат вычислений - вектор ma={";
        break;
    case Operation::VectorProduct:
        if (page == Page::Space) {
            line = "Результат вычислений - вектор axb={";
            break;
        }
        [[fallthrough]];
    default:
        line = "Результат вычислений - число с={";
        break;
    }
    line += resultFieldText;
    line += "}";
    return line;
}

} // namespace vectors::steps
