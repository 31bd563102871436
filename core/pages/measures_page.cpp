// The measures page («Длины, углы, точки»): vectors and points of three coordinates, seven
// operations. What each stores:
//   Length             a, then scalar = |a|
//   AngleBetween       a, b, then scalar = φ in degrees, 0 … 180
//   UnitVector         a, then r = a/|a|
//   Projection         a, b, then scalar = a·b/|b|, the scalar projection of a on b
//   VectorByPoints     A, B, then r = B − A
//   LinearCombination  a, b, α, β, then r = αa + βb
//   TriangleArea       A, B, C, then scalar = ½·|AB × AC|
// A number result is stored in scalar and a vector result in r; nothing else is stored, so the
// other fields keep what earlier calculations left. The angle, the unit vector and the
// projection need a direction: with a zero vector there they return NoDirection after a and b
// are stored, and store no result.

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "arithmetic/extended.h"
#include "conclusions/measures_conclusions.h"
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
// when it is stored. The sums of products whose terms can cancel (a·b, the coordinates of a
// cross product, αa + βb, the area's AB × AC) are summed exactly and only then rounded to
// extended: where they nearly cancel, the rounded products would leave few correct digits
// (the angle between nearly collinear vectors lives in such a tiny cross product). Each
// product of two doubles is its extended value plus an exact remainder (fma), and the parts
// are added as an expansion: extended numbers that do not overlap, each addition exact.

struct Split {
    Extended high;
    Extended low; // the exact value is high + low
};

Split exactProduct(Extended x, Extended y) {
    const Extended product = x * y;
    return {product, std::fma(x, y, -product)};
}

Split exactSum(Extended x, Extended y) {
    const Extended sum = x + y;
    const Extended y1 = sum - x;
    return {sum, (x - (sum - y1)) + (y - y1)};
}

// x[0]·y[0] + … + x[N-1]·y[N-1] of doubles, exact until rounded to extended at the end. A
// double's product, from about 1e-647 to 3e616, and its remainder lie far inside the extended
// range, so no part overflows or loses bits below it.
template <std::size_t N>
Extended exactDot(const std::array<double, N>& x, const std::array<double, N>& y) {
    // The expansion, its parts in increasing magnitude; zeros are left out.
    std::array<Extended, 2 * N> parts{};
    std::size_t count = 0;
    const auto add = [&parts, &count](Extended value) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Split sum = exactSum(value, parts[i]);
            value = sum.high;
            if (sum.low != 0) {
                parts[kept++] = sum.low;
            }
        }
        if (value != 0) {
            parts[kept++] = value;
        }
        count = kept;
    };
    for (std::size_t i = 0; i < N; ++i) {
        const Split product = exactProduct(x[i], y[i]);
        add(product.high);
        add(product.low);
    }
    // The smaller parts first: the sum is the exact value rounded but for a unit in the last
    // place of extended.
    Extended sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += parts[i];
    }
    return sum;
}

using Wide3 = std::array<Extended, 3>;

Wide3 wide3(const Vector3& v) {
    return {wide(v.x), wide(v.y), wide(v.z)};
}

Extended dot(const Vector3& a, const Vector3& b) {
    return exactDot<3>({a.x, a.y, a.z}, {b.x, b.y, b.z});
}

// x·y − u·v.
Extended determinant(double x, double y, double u, double v) {
    return exactDot<2>({x, -u}, {y, v});
}

Wide3 cross(const Vector3& a, const Vector3& b) {
    return {determinant(a.y, b.z, a.z, b.y), determinant(a.z, b.x, a.x, b.z),
            determinant(a.x, b.y, a.y, b.x)};
}

// |v|: the squares add up without cancelling, so plain extended is as good here. The squares
// of doubles and of the sums above lie far inside the extended range: the length of a vector
// of doubles is zero only for the zero vector, and nothing overflows before it is stored.
Extended length(const Wide3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

bool isZero(const Vector3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

void storeVector(SharedValues& v, const Wide3& result) {
    for (std::size_t i = 0; i < coordinates; ++i) {
        store(v, steps::rCoordinates[i], result[i]);
    }
}

void lengthOfA(SharedValues& v) {
    store(v, StoredResult::Scalar, length(wide3(v.a)));
}

// atan2(|a×b|, a·b) rather than arccos(a·b/(|a|·|b|)): arccos is flat near 0° and 180°, so
// there a last-place error of the cosine becomes an error of about √ε in the angle (and a
// cosine rounded past ±1 has no arccos at all), while atan2 is as accurate at every angle as
// its two arguments. With the products formed as above, vectors whose stored coordinates are
// exactly collinear give exactly 0° or 180°, and exactly perpendicular ones 90°; decimals such
// as 0,3 are not stored exactly, so (0,1;0,2;0,3) and (0,3;0,6;0,9) make about 4E-15°. The
// result lies in 0 … 180.
void angleBetween(SharedValues& v) {
    const Extended radians = std::atan2(length(cross(v.a, v.b)), dot(v.a, v.b));
    store(v, StoredResult::Scalar, radians * 180 / pi);
}

void unitVector(SharedValues& v) {
    const Wide3 a = wide3(v.a);
    const Extended size = length(a);
    storeVector(v, {a[0] / size, a[1] / size, a[2] / size});
}

void projection(SharedValues& v) {
    store(v, StoredResult::Scalar, dot(v.a, v.b) / length(wide3(v.b)));
}

// B − A of two doubles rounded once, like the space page's difference.
void vectorByPoints(SharedValues& v) {
    const Wide3 a = wide3(v.pointA);
    const Wide3 b = wide3(v.pointB);
    storeVector(v, {b[0] - a[0], b[1] - a[1], b[2] - a[2]});
}

void linearCombination(SharedValues& v) {
    Wide3 r{};
    for (std::size_t i = 0; i < coordinates; ++i) {
        r[i] = exactDot<2>({v.alpha, v.beta},
                           {v.a.*steps::coordinates[i], v.b.*steps::coordinates[i]});
    }
    storeVector(v, r);
}

// AB × AC = A×B + B×C + C×A: a sum of products of the stored coordinates themselves, so it is
// exact as the others. AB and AC are never formed: rounded, B − A and C − A would lose the
// small points' coordinates beside a large one, and with them the triangle. Nothing is stored
// on the way, so only an area beyond a double overflows.
void triangleArea(SharedValues& v) {
    const Vector3& a = v.pointA;
    const Vector3& b = v.pointB;
    const Vector3& c = v.pointC;
    const Wide3 normal = {
        exactDot<6>({a.y, -a.z, b.y, -b.z, c.y, -c.z}, {b.z, b.y, c.z, c.y, a.z, a.y}),
        exactDot<6>({a.z, -a.x, b.z, -b.x, c.z, -c.x}, {b.x, b.z, c.x, c.z, a.x, a.z}),
        exactDot<6>({a.x, -a.y, b.x, -b.y, c.x, -c.y}, {b.y, b.x, c.y, c.x, a.y, a.x}),
    };
    store(v, StoredResult::Scalar, length(normal) / 2);
}

// The zero vectors where a direction is needed. The letters a, b of the messages are Latin, as
// in the fields' names.

NoDirection noDirection(Role field, const char* message) {
    return {field, message};
}

std::optional<NoDirection> angleDirections(const SharedValues& v) {
    const bool aZero = isZero(v.a);
    const bool bZero = isZero(v.b);
    if (aZero && bZero) {
        return noDirection(Ax, "Векторы a и b нулевые: у них нет направления, угол не определён.");
    }
    if (aZero) {
        return noDirection(Ax, "Вектор a нулевой: у него нет направления, угол не определён.");
    }
    if (bZero) {
        return noDirection(Bx, "Вектор b нулевой: у него нет направления, угол не определён.");
    }
    return std::nullopt;
}

std::optional<NoDirection> unitVectorDirection(const SharedValues& v) {
    if (isZero(v.a)) {
        return noDirection(
            Ax, "Вектор a нулевой: у него нет направления, единичный вектор не определён.");
    }
    return std::nullopt;
}

std::optional<NoDirection> projectionDirection(const SharedValues& v) {
    if (isZero(v.b)) {
        return noDirection(
            Bx, "Вектор b нулевой: у него нет направления, проекция на него не определена.");
    }
    return std::nullopt;
}

// The formula lines. Unlike the other pages' lines they put a negative number in brackets
// wherever it is an operand, «2*(-1)», «(-1)-3»; a list of coordinates, «(3;4;0)», is
// written as the result texts write it. Every letter of them is Latin, but for φ, α, β.

std::string number(double value) {
    return formatReal(value);
}

std::string operand(double value) {
    std::string text = formatReal(value);
    return text.front() == '-' ? "(" + text + ")" : text;
}

std::string squares(const Vector3& v) {
    return operand(v.x) + "*" + operand(v.x) + "+" + operand(v.y) + "*" + operand(v.y) + "+" +
           operand(v.z) + "*" + operand(v.z);
}

std::string products(const Vector3& a, const Vector3& b) {
    return operand(a.x) + "*" + operand(b.x) + "+" + operand(a.y) + "*" + operand(b.y) + "+" +
           operand(a.z) + "*" + operand(b.z);
}

// "{" q.x-p.x ";" q.y-p.y ";" q.z-p.z "}"
std::string differences(const Vector3& q, const Vector3& p) {
    return "{" + operand(q.x) + "-" + operand(p.x) + ";" + operand(q.y) + "-" + operand(p.y) + ";" +
           operand(q.z) + "-" + operand(p.z) + "}";
}

std::string lengthFormula(const SharedValues& v) {
    return "Длина вектора a равна sqrt(" + squares(v.a) + ")";
}

std::string angleFormula(const SharedValues& v) {
    return "Угол между векторами a и b равен φ=arccos((" + products(v.a, v.b) + ")/(sqrt(" +
           squares(v.a) + ")*sqrt(" + squares(v.b) + ")))";
}

std::string unitVectorFormula(const SharedValues& v) {
    return "Единичный вектор (орт) вектора a равен a/|a|=(" + number(v.a.x) + ";" + number(v.a.y) +
           ";" + number(v.a.z) + ")/sqrt(" + squares(v.a) + ")";
}

std::string projectionFormula(const SharedValues& v) {
    return "Проекция вектора a на вектор b равна (a·b)/|b|=(" + products(v.a, v.b) + ")/sqrt(" +
           squares(v.b) + ")";
}

std::string vectorByPointsFormula(const SharedValues& v) {
    return "Вектор AB с началом в точке A и концом в точке B равен B-A=" +
           differences(v.pointB, v.pointA);
}

std::string linearCombinationFormula(const SharedValues& v) {
    const std::string alpha = operand(v.alpha);
    const std::string beta = operand(v.beta);
    return steps::coordinatewise<coordinates>(
        "Линейная комбинация векторов a и b с числами α=" + number(v.alpha) +
            " и β=" + number(v.beta) + " равна αa+βb={",
        [&](std::size_t i) {
            return alpha + "*" + operand(v.a.*steps::coordinates[i]) + "+" + beta + "*" +
                   operand(v.b.*steps::coordinates[i]);
        });
}

std::string triangleAreaFormula(const SharedValues& v) {
    return "Площадь треугольника ABC равна S=1/2*|AB×AC|, где AB=B-A=" +
           differences(v.pointB, v.pointA) + " и AC=C-A=" + differences(v.pointC, v.pointA);
}

constexpr std::string_view sqrtLine = "SQRT - квадратный корень";

constexpr Role fields[] = {Ax,      Ay,      Az,      Bx,      By,      Bz,
                           PointAx, PointAy, PointAz, PointBx, PointBy, PointBz,
                           PointCx, PointCy, PointCz, Alpha,   Beta};

constexpr Role a[] = {Ax, Ay, Az};
constexpr Role ab[] = {Ax, Ay, Az, Bx, By, Bz};
constexpr Role pointsAB[] = {PointAx, PointAy, PointAz, PointBx, PointBy, PointBz};
constexpr Role abAlphaBeta[] = {Ax, Ay, Az, Bx, By, Bz, Alpha, Beta};
constexpr Role pointsABC[] = {PointAx, PointAy, PointAz, PointBx, PointBy,
                              PointBz, PointCx, PointCy, PointCz};

// In the order of the page's radio buttons.
constexpr OperationRow operations[] = {
    {
        .operation = Operation::Length,
        .neededRoles = a,
        .compute = lengthOfA,
        .resultText = steps::scalarText,
        .formulaLine = lengthFormula,
        .resultLabel = "Результат вычислений - длина |a|={",
        .extraLine = sqrtLine,
        .conclusions = measuresLengthConclusions,
    },
    {
        .operation = Operation::AngleBetween,
        .neededRoles = ab,
        .directionCheck = angleDirections,
        .compute = angleBetween,
        .resultText = steps::scalarText,
        .formulaLine = angleFormula,
        .resultLabel = "Результат вычислений - угол φ в градусах={",
        .extraLine = "ARCCOS - арккосинус, SQRT - квадратный корень",
        .conclusions = angleBetweenConclusions,
    },
    {
        .operation = Operation::UnitVector,
        .neededRoles = a,
        .directionCheck = unitVectorDirection,
        .compute = unitVector,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = unitVectorFormula,
        .resultLabel = "Результат вычислений - вектор a/|a|={",
        .extraLine = sqrtLine,
        .conclusions = unitVectorConclusions,
    },
    {
        .operation = Operation::Projection,
        .neededRoles = ab,
        .directionCheck = projectionDirection,
        .compute = projection,
        .resultText = steps::scalarText,
        .formulaLine = projectionFormula,
        .resultLabel = "Результат вычислений - проекция a на b={",
        .extraLine = sqrtLine,
        .conclusions = projectionConclusions,
    },
    {
        .operation = Operation::VectorByPoints,
        .neededRoles = pointsAB,
        .compute = vectorByPoints,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = vectorByPointsFormula,
        .resultLabel = "Результат вычислений - вектор AB={",
        .conclusions = vectorByPointsConclusions,
    },
    {
        .operation = Operation::LinearCombination,
        .neededRoles = abAlphaBeta,
        .compute = linearCombination,
        .resultText = steps::vectorText<coordinates>,
        .formulaLine = linearCombinationFormula,
        .resultLabel = "Результат вычислений - вектор αa+βb={",
        .conclusions = linearCombinationConclusions,
    },
    {
        .operation = Operation::TriangleArea,
        .neededRoles = pointsABC,
        .compute = triangleArea,
        .resultText = steps::scalarText,
        .formulaLine = triangleAreaFormula,
        .resultLabel = "Результат вычислений - площадь S={",
        .extraLine = "AB×AC - векторное произведение векторов AB и AC, |AB×AC| - его длина",
        .conclusions = triangleAreaConclusions,
    },
};

constexpr PageDescription description{
    .page = Page::Measures,
    .name = "measures",
    .coordinates = coordinates,
    .fields = fields,
    .operations = operations,
};

} // namespace

const PageDescription& measuresPage() {
    return description;
}

} // namespace vectors::described
