#include "pages/space_operations.h"

#include <stdexcept>

#include "arithmetic/extended.h"
#include "number_text/number_text.h"
#include "pages/operation_steps.h"

namespace vectors {

namespace {

using steps::wide;

// Each formula is evaluated from the stored doubles in extended precision and rounded once,
// when it is stored; a store that would overflow throws before the field is assigned, and
// the later results are then never computed.
void compute(Operation operation, SharedValues& v) {
    const Vector3& a = v.a;
    const Vector3& b = v.b;
    const Vector3& c = v.c;
    Vector3& r = v.r;
    switch (operation) {
    case Operation::Sum:
        r.x = toStored(wide(a.x) + wide(b.x));
        r.y = toStored(wide(a.y) + wide(b.y));
        r.z = toStored(wide(a.z) + wide(b.z));
        return;
    case Operation::Difference:
        r.x = toStored(wide(a.x) - wide(b.x));
        r.y = toStored(wide(a.y) - wide(b.y));
        r.z = toStored(wide(a.z) - wide(b.z));
        return;
    case Operation::NumberProduct: {
        const Extended m = v.number;
        r.x = toStored(m * wide(a.x));
        r.y = toStored(m * wide(a.y));
        r.z = toStored(m * wide(a.z));
        return;
    }
    case Operation::ScalarProduct:
        r.x = toStored(wide(a.x) * wide(b.x));
        r.y = toStored(wide(a.y) * wide(b.y));
        r.z = toStored(wide(a.z) * wide(b.z));
        // The sum reads the three products back as the doubles just stored.
        v.scalar = toStored((wide(r.x) + wide(r.y)) + wide(r.z));
        return;
    case Operation::VectorProduct:
        r.x = toStored(wide(a.y) * wide(b.z) - wide(a.z) * wide(b.y));
        r.y = toStored(wide(a.z) * wide(b.x) - wide(a.x) * wide(b.z));
        r.z = toStored(wide(a.x) * wide(b.y) - wide(a.y) * wide(b.x));
        return;
    case Operation::MixedProduct: {
        // The determinant expanded along the first column; the minors never become doubles.
        const Extended p = wide(b.y) * wide(c.z) - wide(c.y) * wide(b.z);
        const Extended q = wide(a.y) * wide(c.z) - wide(c.y) * wide(a.z);
        const Extended s = wide(a.y) * wide(b.z) - wide(b.y) * wide(a.z);
        r.x = toStored((p * wide(a.x) - q * wide(b.x)) + s * wide(c.x));
        return;
    }
    case Operation::Length:
        break;
    }
}

std::string resultText(Operation operation, const SharedValues& v) {
    switch (operation) {
    case Operation::ScalarProduct:
        return formatReal(v.scalar);
    case Operation::MixedProduct:
        return formatReal(v.r.x);
    default:
        return steps::spaceVectorText(v.r);
    }
}

} // namespace

CalculationOutcome calculateSpace(Operation operation, const InputTexts& texts,
                                  SharedValues& values) {
    if (operation == Operation::Length) {
        throw std::invalid_argument("the space page has no length operation");
    }
    return steps::calculate(Page::Space, operation, texts, values, compute, resultText);
}

} // namespace vectors
