#include "pages/plane_report.h"

#include <stdexcept>
#include <string>

#include "number_text/number_text.h"
#include "pages/operation_steps.h"

namespace vectors {

namespace {

// As on the space page, the vector letter а of the formula lines is Cyrillic and b and m are
// Latin; the length line alone writes a Latin a.

// |a|·|b| written out: both lengths as square roots, then the angle's function.
std::string lengthsProduct(const SharedValues& v, const char* function) {
    const auto n = [](double value) { return formatReal(value); };
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    return n(a.x) + "*" + n(a.x) + "+" + n(a.y) + "*" + n(a.y) + "))" + "*" + "(sqrt((" + n(b.x) +
           "*" + n(b.x) + "+" + n(b.y) + "*" + n(b.y) + "))" + "*" + function +
           steps::wholeText(v.angle) + ")}";
}

std::string formulaLine(Operation operation, const SharedValues& v) {
    const auto n = [](double value) { return formatReal(value); };
    const Vector3& a = v.a;
    switch (operation) {
    case Operation::Sum:
    case Operation::Difference:
    case Operation::NumberProduct:
        return steps::coordinatewiseFormula(Page::Plane, operation, v);
    case Operation::ScalarProduct:
        return "Скалярным произведением векторов а и b является число равное {(sqrt((" +
               lengthsProduct(v, "cos");
    case Operation::VectorProduct:
        return "Векторным произведением векторов а и b является число равное {(sqrt((" +
               lengthsProduct(v, "sin");
    case Operation::Length:
        return "Длиной  вектора a  является число равное sqrt(" + n(a.x) + "*" + n(a.x) + "+" +
               n(a.y) + "*" + n(a.y) + ")";
    case Operation::MixedProduct:
        break;
    }
    throw std::invalid_argument("the plane page has no mixed product");
}

} // namespace

ReportLines buildPlaneReport(Operation operation, const SharedValues& values,
                             std::string_view resultFieldText) {
    ReportLines lines;
    lines.push_back(formulaLine(operation, values));
    lines.push_back(steps::resultLine(Page::Plane, operation, resultFieldText));
    switch (operation) {
    case Operation::ScalarProduct:
    case Operation::VectorProduct:
        lines.emplace_back("SQRT - квадратный корень");
        break;
    case Operation::Length:
        lines.emplace_back("SQRT- квадратный корень");
        break;
    default:
        break;
    }
    return lines;
}

} // namespace vectors
