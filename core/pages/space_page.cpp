// The space page: vectors of three coordinates, six operations.

#include <string>

#include "arithmetic/extended.h"
#include "conclusions/space_conclusions.h"
#include "number_text/number_text.h"
#include "pages/described_pages.h"
#include "pages/operation_steps.h"

namespace vectors::described {

namespace {

using enum Role;
using steps::store;
using steps::wide;

constexpr std::size_t coordinates = 3;

// Each formula is evaluated from the stored doubles in extended precision and rounded once,
// when it is stored.

void scalarProduct(SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    store(v, StoredResult::Rx, wide(a.x) * wide(b.x));
    store(v, StoredResult::Ry, wide(a.y) * wide(b.y));
    store(v, StoredResult::Rz, wide(a.z) * wide(b.z));
    // The sum reads the three products back as the doubles just stored.
    store(v, StoredResult::Scalar, (wide(v.r.x) + wide(v.r.y)) + wide(v.r.z));
}

void vectorProduct(SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    store(v, StoredResult::Rx, wide(a.y) * wide(b.z) - wide(a.z) * wide(b.y));
    store(v, StoredResult::Ry, wide(a.z) * wide(b.x) - wide(a.x) * wide(b.z));
    store(v, StoredResult::Rz, wide(a.x) * wide(b.y) - wide(a.y) * wide(b.x));
}

void mixedProduct(SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    const Vector3& c = v.c;
    // The determinant expanded along the first column; the minors never become doubles.
    const Extended p = wide(b.y) * wide(c.z) - wide(c.y) * wide(b.z);
    const Extended q = wide(a.y) * wide(c.z) - wide(c.y) * wide(a.z);
    const Extended s = wide(a.y) * wide(b.z) - wide(b.y) * wide(a.z);
    store(v, StoredResult::Rx, (p * wide(a.x) - q * wide(b.x)) + s * wide(c.x));
}

// The literals mix Cyrillic and Latin look-alikes on purpose: the vector letter а of the
// formula lines is Cyrillic (U+0430) while b, the m of «mа» and the x of «аxb» are Latin.

std::string n(double value) {
    return formatReal(value);
}

std::string scalarProductFormula(const SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    return "Скалярным произведением векторов а и b является число равное {(" + n(a.x) + "*" +
           n(b.x) + ")" + "+" + "(" + n(a.y) + "*" + n(b.y) + ")+(" + n(a.z) + "*" + n(b.z) + ")}";
}

std::string vectorProductFormula(const SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    return "Векторным произведением векторов а и b является вектор аxb={" + n(a.y) + "*" + n(b.z) +
           "-" + n(a.z) + "*" + n(b.y) + ";" + n(a.z) + "*" + n(b.x) + "-" + n(a.x) + "*" + n(b.z) +
           ";" + n(a.x) + "*" + n(b.y) + "-" + n(a.y) + "*" + n(b.x) + "}";
}

std::string mixedProductFormula(const SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    const Vector3& c = v.c;
    // No blank after «равное» and no braces: the first factor follows the word directly.
    return "Смешанным произведением векторов а и b является число равное" + n(a.x) + "*" + "(" +
           n(b.y) + "*" + n(c.z) + "-" + n(c.y) + "*" + n(b.z) + ")-" + n(b.x) + "*(" + n(a.y) +
           "*" + n(c.z) + "-" + n(c.y) + "*" + n(a.z) + ")+" + n(c.x) + "*(" + n(a.y) + "*" +
           n(b.z) + "-" + n(b.y) + "*" + n(a.z) + ")";
}

constexpr Role fields[] = {Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz, Number};

constexpr Role ab[] = {Ax, Ay, Az, Bx, By, Bz};
constexpr Role aNumber[] = {Ax, Ay, Az, Number};
constexpr Role abc[] = {Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz};

// In the order of RadioButton1 … RadioButton6.
constexpr OperationRow operations[] = {
    {
        .operation = Operation::Sum,
        .neededRoles = ab,
        .compute = steps::sum<coordinates>,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = steps::sumFormula<coordinates>,
        .resultLabel = steps::sumLabel,
        .conclusions = spaceSumConclusions,
    },
    {
        .operation = Operation::Difference,
        .neededRoles = ab,
        .compute = steps::difference<coordinates>,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = steps::differenceFormula<coordinates>,
        .resultLabel = steps::differenceLabel,
        .conclusions = spaceDifferenceConclusions,
    },
    {
        .operation = Operation::NumberProduct,
        .neededRoles = aNumber,
        .compute = steps::numberProduct<coordinates>,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = steps::numberProductFormula<coordinates>,
        .resultLabel = steps::numberProductLabel,
        .conclusions = spaceNumberProductConclusions,
    },
    {
        .operation = Operation::ScalarProduct,
        .neededRoles = ab,
        .compute = scalarProduct,
        .resultText = steps::scalarText,
        .formulaLine = scalarProductFormula,
        .resultLabel = steps::numberLabel,
        .conclusions = spaceScalarProductConclusions,
    },
    {
        .operation = Operation::VectorProduct,
        .neededRoles = ab,
        .compute = vectorProduct,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = vectorProductFormula,
        .resultLabel = "Результат вычислений - вектор axb={",
        .conclusions = spaceVectorProductConclusions,
    },
    {
        .operation = Operation::MixedProduct,
        .neededRoles = abc,
        .compute = mixedProduct,
        .resultText = steps::rxText,
        .formulaLine = mixedProductFormula,
        .resultLabel = steps::numberLabel,
        .conclusions = mixedProductConclusions,
    },
};

constexpr PageDescription description{
    .page = Page::Space,
    .name = "space",
    .coordinates = coordinates,
    .fields = fields,
    .operations = operations,
};

} // namespace

const PageDescription& spacePage() {
    return description;
}

} // namespace vectors::described
