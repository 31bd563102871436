// The plane page: vectors of two coordinates, six operations. Its scalar and vector products
// are formed from the two lengths and an angle typed in whole degrees; none of its operations
// touches a z coordinate.

#include <cmath>
#include <cstdint>
#include <string>

#include "arithmetic/extended.h"
#include "conclusions/plane_conclusions.h"
#include "number_text/number_text.h"
#include "pages/described_pages.h"
#include "pages/operation_steps.h"

namespace vectors::described {

namespace {

using enum Role;
using steps::store;
using steps::wide;

constexpr std::size_t coordinates = 2;

struct CosSin {
    Extended cos;
    Extended sin;
};

// The angle is in whole degrees, reduced into 0…359 with a floor modulo (% alone keeps the
// sign of a negative angle). The four right angles get their exact values: the radian
// argument of cosl/sinl is inexact, so cos 90° would otherwise come out as about 1e-20, not 0,
// and a product at a right angle would show a tiny non-zero number.
CosSin cosSinDegrees(std::int32_t angle) {
    const std::int64_t reduced = ((static_cast<std::int64_t>(angle) % 360) + 360) % 360;
    switch (reduced) {
    case 0:
        return {1, 0};
    case 90:
        return {0, 1};
    case 180:
        return {-1, 0};
    case 270:
        return {0, -1};
    default:
        break;
    }
    const Extended radians = static_cast<Extended>(reduced) * pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

// |a| of the stored coordinates: squares, sum and root in extended, one rounding on store.
Extended length(double x, double y) {
    return std::sqrt(wide(x) * wide(x) + wide(y) * wide(y));
}

// r.x = |a|, r.y = |b|, then the scalar from the two stored lengths and the angle's function.
// The product of the lengths stays extended; only the scalar is rounded, so it can overflow
// while the lengths themselves fit.
void lengthsProduct(SharedValues& v, Extended CosSin::*function) {
    store(v, StoredResult::Rx, length(v.a.x, v.a.y));
    store(v, StoredResult::Ry, length(v.b.x, v.b.y));
    const Extended t = cosSinDegrees(v.angle).*function;
    const Extended p = wide(v.r.x) * wide(v.r.y);
    store(v, StoredResult::Scalar, t * p);
}

void scalarProduct(SharedValues& v) {
    lengthsProduct(v, &CosSin::cos);
}

void vectorProduct(SharedValues& v) {
    lengthsProduct(v, &CosSin::sin);
}

void lengthOfA(SharedValues& v) {
    store(v, StoredResult::Rx, length(v.a.x, v.a.y));
}

// As on the space page, the vector letter а of the formula lines is Cyrillic and b and m are
// Latin; the length line alone writes a Latin a.

std::string n(double value) {
    return formatReal(value);
}

// |a|·|b| written out: both lengths as square roots, then the angle's function.
std::string lengthsProductFormula(const SharedValues& v, const char* function) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    return n(a.x) + "*" + n(a.x) + "+" + n(a.y) + "*" + n(a.y) + "))" + "*" + "(sqrt((" + n(b.x) +
           "*" + n(b.x) + "+" + n(b.y) + "*" + n(b.y) + "))" + "*" + function +
           steps::wholeText(v.angle) + ")}";
}

std::string scalarProductFormula(const SharedValues& v) {
    return "Скалярным произведением векторов а и b является число равное {(sqrt((" +
           lengthsProductFormula(v, "cos");
}

std::string vectorProductFormula(const SharedValues& v) {
    return "Векторным произведением векторов а и b является число равное {(sqrt((" +
           lengthsProductFormula(v, "sin");
}

std::string lengthFormula(const SharedValues& v) {
    const Vector3& a = v.a;
    return "Длиной  вектора a  является число равное sqrt(" + n(a.x) + "*" + n(a.x) + "+" + n(a.y) +
           "*" + n(a.y) + ")";
}

constexpr Role fields[] = {Ax, Ay, Bx, By, Number, Angle};

constexpr Role ab[] = {Ax, Ay, Bx, By};
constexpr Role aNumber[] = {Ax, Ay, Number};
constexpr Role abAngle[] = {Ax, Ay, Bx, By, Angle};
constexpr Role a[] = {Ax, Ay};

// The vector product here is a number (|a|·|b|·sin), so its label is the number's.
// In the order of RadioButton7 … RadioButton12.
constexpr OperationRow operations[] = {
    {
        .operation = Operation::Sum,
        .neededRoles = ab,
        .compute = steps::sum<coordinates>,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = steps::sumFormula<coordinates>,
        .resultLabel = steps::sumLabel,
        .conclusions = planeSumConclusions,
    },
    {
        .operation = Operation::Difference,
        .neededRoles = ab,
        .compute = steps::difference<coordinates>,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = steps::differenceFormula<coordinates>,
        .resultLabel = steps::differenceLabel,
        .conclusions = planeDifferenceConclusions,
    },
    {
        .operation = Operation::NumberProduct,
        .neededRoles = aNumber,
        .compute = steps::numberProduct<coordinates>,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = steps::numberProductFormula<coordinates>,
        .resultLabel = steps::numberProductLabel,
        .conclusions = planeNumberProductConclusions,
    },
    {
        .operation = Operation::ScalarProduct,
        .neededRoles = abAngle,
        .compute = scalarProduct,
        .resultText = steps::scalarText,
        .formulaLine = scalarProductFormula,
        .resultLabel = steps::numberLabel,
        .extraLine = "SQRT - квадратный корень",
        .conclusions = planeScalarProductConclusions,
    },
    {
        .operation = Operation::VectorProduct,
        .neededRoles = abAngle,
        .compute = vectorProduct,
        .resultText = steps::scalarText,
        .formulaLine = vectorProductFormula,
        .resultLabel = steps::numberLabel,
        .extraLine = "SQRT - квадратный корень",
        .conclusions = planeVectorProductConclusions,
    },
    {
        .operation = Operation::Length,
        .neededRoles = a,
        .compute = lengthOfA,
        .resultText = steps::rxText,
        .formulaLine = lengthFormula,
        .resultLabel = steps::numberLabel,
        .extraLine = "SQRT- квадратный корень", // no blank before the hyphen
        .conclusions = lengthConclusions,
    },
};

constexpr PageDescription description{
    .page = Page::Plane,
    .name = "plane",
    .coordinates = coordinates,
    .fields = fields,
    .operations = operations,
};

} // namespace

const PageDescription& planePage() {
    return description;
}

} // namespace vectors::described
