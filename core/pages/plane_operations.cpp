#include "pages/plane_operations.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "arithmetic/extended.h"
#include "number_text/number_text.h"
#include "pages/operation_steps.h"

namespace vectors {

namespace {

using steps::wide;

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

void compute(Operation operation, SharedValues& v) {
    Vector3& r = v.r;
    switch (operation) {
    case Operation::Sum:
        r.x = toStored(wide(v.a.x) + wide(v.b.x));
        r.y = toStored(wide(v.a.y) + wide(v.b.y));
        return;
    case Operation::Difference:
        r.x = toStored(wide(v.a.x) - wide(v.b.x));
        r.y = toStored(wide(v.a.y) - wide(v.b.y));
        return;
    case Operation::NumberProduct: {
        const Extended m = v.number;
        r.x = toStored(m * wide(v.a.x));
        r.y = toStored(m * wide(v.a.y));
        return;
    }
    case Operation::ScalarProduct:
    case Operation::VectorProduct: {
        r.x = toStored(length(v.a.x, v.a.y));
        r.y = toStored(length(v.b.x, v.b.y));
        const CosSin cs = cosSinDegrees(v.angle);
        const Extended t = operation == Operation::ScalarProduct ? cs.cos : cs.sin;
        // The product of the two lengths stays extended; only the scalar is rounded, so it can
        // overflow while the lengths themselves fit.
        const Extended p = wide(r.x) * wide(r.y);
        v.scalar = toStored(t * p);
        return;
    }
    case Operation::Length:
        r.x = toStored(length(v.a.x, v.a.y));
        return;
    case Operation::MixedProduct:
        break;
    }
}

std::string resultText(Operation operation, const SharedValues& v) {
    switch (operation) {
    case Operation::ScalarProduct:
    case Operation::VectorProduct:
        return formatReal(v.scalar);
    case Operation::Length:
        return formatReal(v.r.x);
    default:
        return steps::planeVectorText(v.r);
    }
}

} // namespace

CalculationOutcome calculatePlane(Operation operation, const InputTexts& texts,
                                  SharedValues& values) {
    if (operation == Operation::MixedProduct) {
        throw std::invalid_argument("the plane page has no mixed product");
    }
    return steps::calculate(Page::Plane, operation, texts, values, compute, resultText);
}

} // namespace vectors
