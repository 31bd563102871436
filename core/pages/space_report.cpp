#include "pages/space_report.h"

#include <stdexcept>
#include <string>

#include "number_text/number_text.h"
#include "pages/operation_steps.h"

namespace vectors {

namespace {

// The literals mix Cyrillic and Latin look-alikes on purpose: the vector letter а of the
// formula lines is Cyrillic (U+0430) while b, the m of «mа» and the x of «аxb» are Latin.

std::string formulaLine(Operation operation, const SharedValues& v) {
    const auto n = [](double value) { return formatReal(value); };
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    const Vector3& c = v.c;
    switch (operation) {
    case Operation::Sum:
    case Operation::Difference:
    case Operation::NumberProduct:
        return steps::coordinatewiseFormula(Page::Space, operation, v);
    case Operation::ScalarProduct:
        return "Скалярным произведением векторов а и b является число равное {(" + n(a.x) + "*" +
               n(b.x) + ")" + "+" + "(" + n(a.y) + "*" + n(b.y) + ")+(" + n(a.z) + "*" + n(b.z) +
               ")}";
    case Operation::VectorProduct:
        return "Векторным произведением векторов а и b является вектор аxb={" + n(a.y) + "*" +
               n(b.z) + "-" + n(a.z) + "*" + n(b.y) + ";" + n(a.z) + "*" + n(b.x) + "-" + n(a.x) +
               "*" + n(b.z) + ";" + n(a.x) + "*" + n(b.y) + "-" + n(a.y) + "*" + n(b.x) + "}";
    case Operation::MixedProduct:
        // No blank after «равное» and no braces: the first factor follows the word directly.
        return "Смешанным произведением векторов а и b является число равное" + n(a.x) + "*" + "(" +
               n(b.y) + "*" + n(c.z) + "-" + n(c.y) + "*" + n(b.z) + ")-" + n(b.x) + "*(" + n(a.y) +
               "*" + n(c.z) + "-" + n(c.y) + "*" + n(a.z) + ")+" + n(c.x) + "*(" + n(a.y) + "*" +
               n(b.z) + "-" + n(b.y) + "*" + n(a.z) + ")";
    case Operation::Length:
        break;
    }
    throw std::invalid_argument("the space page has no length operation");
}

} // namespace

ReportLines buildSpaceReport(Operation operation, const SharedValues& values,
                             std::string_view resultFieldText) {
    std::string formula = formulaLine(operation, values);
    return {std::move(formula), steps::resultLine(Page::Space, operation, resultFieldText)};
}

} // namespace vectors
