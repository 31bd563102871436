/*
 * Writes the conclusions of the plane operations from the x and y of the vectors, and checks
 * whether the typed angle fits the one the coordinates give. Sum, difference and multiplication by
 * a number go to shared functions with the plane page as an argument. The scalar and vector
 * products share one path: planeProduct gathers the decisions and productConclusions writes the
 * lines. The test in agrees serves both the mismatch sentence and planeAngleHint, so the report
 * and the hint judge an angle alike. Zero vectors have no angle and must be sorted out before any
 * angle is computed.
 */
#include "conclusions/plane_conclusions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "conclusions/conclusion_text.h"
#include "conclusions/conclusions.h"
#include "conclusions/coordinatewise_conclusions.h"
#include "conclusions/shared_sentences.h"
#include "conclusions/vector_geometry.h"
#include "number_text/number_text.h"

namespace vectors {

using namespace conclusions;

namespace {

// What the plane's scalar and vector products read: the stored x and y of a and b and the
// typed angle.
struct PlaneProduct {
    Vector3 a;
    Vector3 b;
    bool aIsZero;
    bool bIsZero;
    Decision dot;
    Decision area; // a.x·b.y − a.y·b.x
    Pair pair;     // meaningful when neither vector is zero
};

// The flags and decisions start as placeholders and are filled in below. The dot and the area are
// valid even for a zero vector, whereas angles may be taken from the pair only after eitherIsZero
// has returned false.
PlaneProduct planeProduct(const SharedValues& values) {
    PlaneProduct product{inPlane(values.a), inPlane(values.b), false, false, {}, {}, {}};
    product.aIsZero = isZeroVector(product.a);
    product.bIsZero = isZeroVector(product.b);
    product.pair = pairOf(product.a, product.b);
    // For two vectors that are not zero, the pair's decisions (never both zero); with a zero
    // vector both are exactly zero.
    product.dot = product.pair.dot;
    // Index 2 is the z-coordinate of the cross product, the signed area of the parallelogram on a
    // and b.
    product.area = product.pair.cross[2];
    return product;
}

bool eitherIsZero(const PlaneProduct& product) {
    return product.aIsZero || product.bIsZero;
}

// The typed angle as the page uses it: whole degrees reduced into 0…359.
std::int64_t reducedAngle(std::int32_t angle) {
    // The remainder keeps the sign of the typed angle, so 360 is added and the remainder taken
    // again: -30 gives -30, then 330; 750 gives 30, then 390, then 30.
    return ((static_cast<std::int64_t>(angle) % 360) + 360) % 360;
}

std::string degreesText(std::int64_t degrees) {
    return formatReal(static_cast<double>(degrees)) + "°";
}

// « = 6», « ≈ 0» for a decided value; the rounding's note when asked for.
std::string valueRelation(const Decision& decision, bool withNote) {
    // A value decided zero within rounding is never printed with its own digits, only as "≈ 0".
    if (decision.withinRounding()) {
        return " ≈ 0" + (withNote ? std::string(withinTheRounding) : std::string());
    }
    const Written value = writtenValue(decision.value());
    // The text begins with a space and the relation sign. planeAngleHint looks for exactly " = "
    // at the start, so a change of this form must be made there too.
    std::string text = (value.approximate ? " ≈ " : " = ") + value.text;
    if (value.beyond && withNote) {
        text += ": это " + beyondTheDoubles();
    }
    return text;
}

// The smaller arc between two directions, in degrees.
Extended circularDistance(Extended x, Extended y) {
    // fmod keeps the sign of the difference, hence the correction below. For 1 and 359 the
    // difference is -358, then 2, and the smaller arc is 2; for 359 and 1 it is 358, and the
    // minimum again gives 2. The result lies in 0…180.
    Extended difference = std::fmod(x - y, Extended{360});
    if (difference < 0) {
        difference += 360;
    }
    return std::min(difference, 360 - difference);
}

// A typed whole degree agrees with an angle it is a rounding of.
bool rounds(std::int64_t typed, Extended angle) {
    // The half degree is inclusive: a typed 53 agrees with 53,13°, while 54 is 0,87° away and does
    // not. Measuring along the circle lets a typed 0 agree with 359,7°.
    return circularDistance(static_cast<Extended>(typed), angle) <= 0.5L;
}

bool agrees(Operation operation, const PlaneProduct& product, std::int64_t typed) {
    // A zero vector makes no angle, so there is nothing for the typed one to contradict. This also
    // keeps the angle functions away from a pair without meaning.
    if (eitherIsZero(product)) {
        return true;
    }
    if (operation == Operation::ScalarProduct) {
        // cos θ = cos φ: θ = ±φ.
        const Extended between = angleBetween(product.pair).degrees;
        // The cosine does not tell the direction of the turn: with 53,13° between the vectors,
        // both 53 and 307 are accepted.
        return rounds(typed, between) || rounds(typed, -between);
    }
    // sin θ = sin ψ: θ = ψ or 180° − ψ.
    const Extended oriented = orientedAngle(product.pair).degrees;
    // An oriented angle of 30° accepts 30 and 150; one of -30° accepts 330 and 210, where the sine
    // is equally negative.
    return rounds(typed, oriented) || rounds(typed, 180 - oriented);
}

std::string lengthText(const Written& length) {
    return (length.approximate ? "≈ " : "") + length.text;
}

// The first line describes the result by the typed angle, the next ones what the coordinates give,
// and the last appears only when the two disagree. Any operation other than the scalar product is
// worded as the vector product, so callers must pass one of these two.
ReportLines productConclusions(Operation operation, const SharedValues& values) {
    const bool scalar = operation == Operation::ScalarProduct;
    const PlaneProduct product = planeProduct(values);
    const std::int64_t typed = values.angle;
    const std::int64_t reduced = reducedAngle(values.angle);
    const Written lengthA = writtenRoot(squaredLength(product.a));
    const Written lengthB = writtenRoot(squaredLength(product.b));
    ReportLines lines;

    std::string angle = degreesText(typed);
    // The reduced form is added only when it differs: -30 is shown as -30° and then as 330°.
    if (typed != reduced) {
        angle += ", то есть " + degreesText(reduced);
    }
    lines.push_back(std::string("Результат — ") + (scalar ? "скалярное" : "векторное") +
                    " произведение векторов длиной " + lengthText(lengthA) + " и " +
                    lengthText(lengthB) + " под углом " + angle + ": |a|·|b|·" +
                    (scalar ? "cos " : "sin ") + degreesText(reduced) + ".");
    for (auto [length, name] : {std::pair{&lengthA, "a"}, std::pair{&lengthB, "b"}}) {
        if (length->beyond) {
            lines.push_back(std::string("Длина вектора ") + name + " " + beyondTheDoubles() + ".");
        }
    }

    // Only the angle line changes for a zero vector; the dot and the area are still written after
    // it.
    if (eitherIsZero(product)) {
        lines.push_back(zeroVectorAngleSentence(product.aIsZero, product.bIsZero));
    } else {
        lines.push_back(
            angleSentence("По координатам угол между векторами a и b", angleBetween(product.pair)));
    }
    const Vector3& a = product.a;
    const Vector3& b = product.b;
    lines.push_back("По координатам a·b = a.x·b.x + a.y·b.y = " + factorText(a.x) + "·" +
                    factorText(b.x) + " + " + factorText(a.y) + "·" + factorText(b.y) +
                    valueRelation(product.dot, true) + ".");
    lines.push_back("Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = " +
                    factorText(a.x) + "·" + factorText(b.y) + " - " + factorText(a.y) + "·" +
                    factorText(b.x) + valueRelation(product.area, true) + ".");
    // Without this return the zero area of a zero vector would be reported as collinearity, and
    // the angle comparison would follow.
    if (eitherIsZero(product)) {
        return lines;
    }
    // The sign of the area gives the direction of the shorter turn: a = (1;0) and b = (0;1) give
    // 1, counter-clockwise. There is no default branch, so a new verdict would add no sentence
    // until it gets a case here.
    switch (product.area.verdict) {
    case Verdict::Positive:
        lines.emplace_back("Она положительна: кратчайший поворот от a к b идёт против часовой "
                           "стрелки.");
        break;
    case Verdict::Negative:
        lines.emplace_back("Она отрицательна: кратчайший поворот от a к b идёт по часовой "
                           "стрелке.");
        break;
    case Verdict::Zero:
        lines.emplace_back("Она равна 0: векторы a и b коллинеарны.");
        break;
    case Verdict::ZeroWithinRounding:
        lines.emplace_back("Она ≈ 0" + std::string(withinTheRounding) +
                           ": векторы a и b коллинеарны.");
        break;
    }

    // The comparison uses the reduced angle, while the sentence repeats the angle as typed. For a
    // = (1;0), b = (0;1) and a typed 45 the coordinates give 90°, so the scalar product reports a
    // mismatch.
    if (!agrees(operation, product, reduced)) {
        std::string sentence = "Введённый угол " + degreesText(typed) +
                               " не согласуется с координатами: результат верен для векторов "
                               "таких длин под углом " +
                               degreesText(typed) + ", а по координатам ";
        if (scalar) {
            // The note is left out because the coordinate line above has already given it for the
            // same value.
            sentence += "a·b" + valueRelation(product.dot, false);
        } else {
            // The vector product needs the oriented angle, since its sign depends on the direction
            // of the turn from a to b.
            const Angle oriented = orientedAngle(product.pair);
            sentence += std::string("угол от a к b ") + (oriented.exact ? "равен " : "≈ ") +
                        angleText(oriented.degrees) + " и a.x·b.y - a.y·b.x" +
                        valueRelation(product.area, false);
        }
        lines.push_back(sentence + ".");
    }
    return lines;
}

} // namespace

ReportLines planeSumConclusions(const SharedValues& values) {
    return sumConclusions(Page::Plane, values);
}

ReportLines planeDifferenceConclusions(const SharedValues& values) {
    return differenceConclusions(Page::Plane, values);
}

ReportLines planeNumberProductConclusions(const SharedValues& values) {
    return numberProductConclusions(Page::Plane, values);
}

ReportLines planeScalarProductConclusions(const SharedValues& values) {
    return productConclusions(Operation::ScalarProduct, values);
}

ReportLines planeVectorProductConclusions(const SharedValues& values) {
    return productConclusions(Operation::VectorProduct, values);
}

ReportLines lengthConclusions(const SharedValues& values) {
    const Vector3 a = inPlane(values.a);
    ReportLines lines;
    // The return also protects the divisions by the length below.
    if (isZeroVector(a)) {
        lines.emplace_back("Вектор a нулевой: у него нет направления, и единичного вектора "
                           "вдоль a нет.");
        return lines;
    }
    const Written length = writtenRoot(squaredLength(a));
    // The length gets a line of its own only when it is beyond the doubles; otherwise the unit
    // vector is the sole conclusion.
    if (length.beyond) {
        lines.push_back(sentenceAbout("Длина вектора a", "равна", length));
    }
    const Written x = writtenValue(static_cast<Extended>(a.x) / length.value);
    const Written y = writtenValue(static_cast<Extended>(a.y) / length.value);
    // One sign covers both coordinates, so a single rounded one is enough for "≈".
    lines.push_back(std::string("Единичный вектор того же направления, что и a: a/|a| ") +
                    (x.approximate || y.approximate ? "≈" : "=") + " (" + x.text + ";" + y.text +
                    ").");
    return lines;
}

// Operations other than the two products are not judged by the typed angle, so they count as
// agreeing.
bool planeAngleAgrees(Operation operation, const SharedValues& values) {
    if (operation != Operation::ScalarProduct && operation != Operation::VectorProduct) {
        return true;
    }
    return agrees(operation, planeProduct(values), reducedAngle(values.angle));
}

// Returns no hint when the angle agrees, which includes zero vectors and operations other than the
// two products.
std::optional<std::string> planeAngleHint(Operation operation, const SharedValues& values) {
    if (planeAngleAgrees(operation, values)) {
        return std::nullopt;
    }
    const PlaneProduct product = planeProduct(values);
    const Decision& byCoordinates =
        operation == Operation::ScalarProduct ? product.dot : product.area;
    std::string relation = valueRelation(byCoordinates, false);
    // An exact value reads as a word in the sentence: " = 6" becomes " равен 6", with the three
    // leading characters cut off. An approximate " ≈ …" is left as it stands.
    if (relation.starts_with(" = ")) {
        relation = " равен " + relation.substr(3);
    }
    return "Угол не согласуется с координатами: по ним результат" + relation;
}

} // namespace vectors
