/*
 * Builds vector exercises: draws the given numbers, words the question in Russian and works out
 * the right answer in exact integer and rational arithmetic. One table row per kind ties together
 * its generator, question, answer and solving calculation, and every lookup by kind goes through
 * rowOf. generateTask runs the row's generator first, then computes the answer from the data it
 * filled, and last decides whether that answer is asked exactly or to hundredths. The wording and
 * answer texts read that decision, so they need a finished task. Coordinates and lengths are whole
 * counts of tenths throughout, which keeps tests for zero exact.
 */
#include "exercises/tasks.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "exercises/task_numbers.h"

namespace vectors::exercises {

namespace {

// ---- Drawing the numbers of a level ----------------------------------------------------------

// Whole levels draw whole numbers (steps of ten tenths) from -9 to 9; level 2 draws tenths from
// -9,9 to 9,9.
Tenths stepOf(Level level) {
    return level == Level::Tenths ? 1 : 10;
}

// Both limits are multiples of their level's step, 90 = 9·10 and 99 = 99·1, so limit / step
// divides without a remainder wherever a random count of steps is drawn. The special level shares
// the whole numbers' step and limit.
Tenths limitOf(Level level) {
    return level == Level::Tenths ? 99 : 90;
}

// The random source is held by reference, so the const methods still advance it and every draw is
// seen by the caller's generator. A Draw must not outlive that generator. The order of draws
// decides which task comes out, so reordering calls changes the tasks a given random sequence
// produces.
struct Draw {
    ExerciseRandom& random;
    Level level;
    std::size_t dimension = 3;

    Tenths step() const { return stepOf(level); }
    Tenths limit() const { return limitOf(level); }

    Tenths coordinate() const {
        // The draw counts steps, not tenths: on whole levels a drawn -7 becomes -70 tenths, that
        // is -7, while with a step of 1 a drawn -7 stays -7 tenths, that is -0,7.
        return step() * random.between(-limit() / step(), limit() / step());
    }

    TenthsVector vector() const {
        // Elements in braces are evaluated from left to right, so x is drawn before y on any
        // compiler. In the plane z stays 0 and no number is spent on it, and the space operations
        // such as cross and mixed still work on the vector.
        TenthsVector v{coordinate(), coordinate(), 0};
        if (dimension == 3) {
            v.z = coordinate();
        }
        return v;
    }

    TenthsVector nonZeroVector() const {
        // The bound on attempts guarantees an end whatever the random source gives. The vector
        // returned after it, one step along x, is non-zero too, so callers may divide by its
        // length or its largest coordinate.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const TenthsVector v = vector();
            if (!isZero(v)) {
                return v;
            }
        }
        return {step(), 0, 0};
    }

    bool fits(const TenthsVector& v) const {
        // The limit holds for every coordinate separately, not for the length: (9;9;9) fits a
        // whole level. A plane vector passes the same test because its z is 0.
        return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}) <= limit();
    }

    // A non-zero whole number from -bound to bound.
    std::int64_t nonZeroFactor(std::int64_t bound) const {
        // The bound must be at least 1 for the range to hold a number. Size and sign are drawn
        // apart, which leaves 0 out without a repeated draw.
        const std::int64_t k = random.between(1, bound);
        return random.chance(1, 2) ? k : -k;
    }

    // k·p for a primitive p (in steps) and a random non-zero k that keeps it within the level.
    TenthsVector multipleOf(const TenthsVector& primitive) const {
        // The vector must not be zero, since its largest coordinate is the divisor. For
        // (10;20;-30) on a whole level the largest is 30, so the bound is 90 / 30 = 3 and k = -3
        // gives (-30;-60;90), just within the limit.
        const Tenths largest =
            std::max({std::abs(primitive.x), std::abs(primitive.y), std::abs(primitive.z)});
        // A vector already beyond the limit would give a bound of 0 and an empty range for the
        // factor. Raised to 1, the factor is 1 or -1 and the result still lies outside the level,
        // which is why perpendicularTo checks its candidate with fits.
        const std::int64_t bound = std::max<std::int64_t>(1, limit() / largest);
        return nonZeroFactor(bound) * primitive;
    }

    // The vector divided by the greatest common divisor of its coordinates, then in tenths of
    // the level's step: the shortest vector of the level along it.
    TenthsVector primitiveOf(const TenthsVector& v) const {
        // std::gcd disregards signs and takes zeros, so (-60;40;0) has the divisor 20 and becomes
        // (-3;2;0) steps, or (-30;20;0) on a whole level. For the zero vector the divisor would be
        // 0, so callers rule that out first.
        const std::int64_t divisor = std::gcd(std::gcd(v.x, v.y), v.z);
        return {v.x / divisor * step(), v.y / divisor * step(), v.z / divisor * step()};
    }

    // A non-zero vector perpendicular to a (non-zero): a combination of the three vectors
    // (-a.y; a.x; 0), (0; -a.z; a.y), (a.z; 0; -a.x), each perpendicular to a, brought to a
    // random length of the level.
    TenthsVector perpendicularTo(const TenthsVector& a) const {
        // For a = (10;20;20) these are (-20;10;0), (0;-20;20) and (20;0;-10). The first two added
        // give (-20;-10;20), whose product with a is -200 - 200 + 400 = 0. Any whole combination
        // stays perpendicular, and so does a multiple of it.
        const std::array<TenthsVector, 3> basis = {
            TenthsVector{-a.y, a.x, 0}, TenthsVector{0, -a.z, a.y}, TenthsVector{a.z, 0, -a.x}};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto i = static_cast<std::size_t>(random.below(3));
            // Adding 1 or 2 modulo 3 gives an index different from i, so two different vectors of
            // the basis are combined.
            const auto j = (i + 1 + static_cast<std::size_t>(random.below(2))) % 3;
            // Two statements: the operands of + may be evaluated in either order.
            const std::int64_t s = random.between(-2, 2);
            const std::int64_t t = random.between(-2, 2);
            const TenthsVector combined = s * basis[i] + t * basis[j];
            // Coefficients that are both 0, or terms that cancel, give the zero vector, which
            // primitiveOf cannot divide. In the plane a combination that leaves it is refused as
            // well, since a z other than 0 would not be shown in the task.
            if (!isZero(combined) && (dimension == 3 || combined.z == 0)) {
                const TenthsVector candidate = multipleOf(primitiveOf(combined));
                if (fits(candidate)) {
                    return candidate;
                }
            }
        }
        // This needs no check with fits: the coordinates are those of a rearranged, so dividing
        // them by their common divisor leaves them within the level when a is. The first basis
        // vector is zero just when a lies along z, and then the second, (0;-a.z;0), is not.
        return multipleOf(primitiveOf(isZero(basis[0]) ? basis[1] : basis[0]));
    }

    // Two collinear non-zero vectors: multiples s·p and t·p of a short direction p (whole
    // coordinates from -3 to 3), s and t numbers of the level that keep them within it, so that
    // b is seldom ±a.
    std::pair<TenthsVector, TenthsVector> collinearPair() const {
        TenthsVector direction;
        // The loop relies on a default TenthsVector being zero to run the first time, and repeats
        // until a direction is drawn. In the plane z is cleared before the test, so (0;0;2) counts
        // as zero and is drawn again.
        while (isZero(direction)) {
            direction = {random.between(-3, 3), random.between(-3, 3), random.between(-3, 3)};
            if (dimension == 2) {
                direction.z = 0;
            }
        }
        // On a whole level the direction (1;-2;0) becomes (10;-20;0) with factors up to 90 / 20 =
        // 4 in size; 3 and -1 then give a = (3;-6;0) and b = (-1;2;0). Separate statements fix
        // which vector is drawn first. The largest coordinate is at most 3 steps, so both stay
        // within the level.
        const TenthsVector a = multipleOf(step() * direction);
        const TenthsVector b = multipleOf(step() * direction);
        return {a, b};
    }

    // s·a + t·b within the level, s and t whole and not both zero; a itself when none fits.
    TenthsVector combinationOf(const TenthsVector& a, const TenthsVector& b) const {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::int64_t s = random.between(-2, 2);
            const std::int64_t t = random.between(-2, 2);
            const TenthsVector c = s * a + t * b;
            // Non-zero coefficients are not enough: with b = a, s = 1 and t = -1 cancel to the
            // zero vector. Falling back to a keeps a, b and c coplanar as well, because a triple
            // with a repeated vector has mixed product 0; it is the zero vector only if a is.
            if ((s != 0 || t != 0) && !isZero(c) && fits(c)) {
                return c;
            }
        }
        return a;
    }

    // Non-zero vectors a and b of the level with a·b not 0 (dotZero false) or a·b = 0.
    std::pair<TenthsVector, TenthsVector> pairWithDot(bool dotZero) const {
        const TenthsVector a = nonZeroVector();
        if (dotZero) {
            return {a, perpendicularTo(a)};
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const TenthsVector b = nonZeroVector();
            if (dot(a, b) != 0) {
                return {a, b};
            }
        }
        // The dot product of a with itself is the sum of its squared coordinates, above 0 for a
        // non-zero a, so this pair meets the promise without a test.
        return {a, a};
    }

    // Non-zero vectors a and b, not collinear.
    std::pair<TenthsVector, TenthsVector> nonCollinearPair() const {
        const TenthsVector a = nonZeroVector();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const TenthsVector b = nonZeroVector();
            // The cross product is computed in whole numbers, so its square is exactly 0 for
            // collinear vectors and no tolerance is needed. The fallback below is a non-zero
            // perpendicular, which cannot be collinear with a.
            if (squared(cross(a, b)) != 0) {
                return {a, b};
            }
        }
        return {a, perpendicularTo(a)};
    }

    // Three vectors with (a, b, c) not 0.
    std::array<TenthsVector, 3> nonCoplanarTriple() const {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const TenthsVector a = vector();
            const TenthsVector b = vector();
            const TenthsVector c = vector();
            // A non-zero mixed product also rules out zero vectors and collinear pairs, so the
            // three draws need no tests of their own. The axis triple returned after the loop
            // meets the condition too: its product is plus or minus the product of three non-zero
            // lengths.
            if (mixed(a, b, c) != 0) {
                return {a, b, c};
            }
        }
        return axisTriple();
    }

    // k₁·e_i, k₂·e_j, k₃·e_k for a random order of the axes: a box along the axes, right- or
    // left-handed by the order and the signs.
    std::array<TenthsVector, 3> axisTriple() const {
        std::array<std::size_t, 3> axes = {0, 1, 2};
        random.shuffle(std::span<std::size_t>(axes));
        std::array<TenthsVector, 3> triple{};
        for (std::size_t i = 0; i < 3; ++i) {
            // The factor is drawn in steps, up to 9 or 99, and cannot be 0, so the box has a real
            // volume. Axes in the order z, x, y with lengths 3, -5 and 2 give (0;0;3), (-5;0;0)
            // and (0;2;0), whose mixed product is -30: a left triple.
            const Tenths length = step() * nonZeroFactor(limit() / step());
            triple[i] = axisVector(axes[i], length);
        }
        return triple;
    }

    // Static, so that a single vector along an axis can be made without drawing a whole triple.
    // The two coordinates not assigned rely on the zero a default vector holds.
    static TenthsVector axisVector(std::size_t axis, Tenths length) {
        TenthsVector v;
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = length;
        return v;
    }

    // Two vectors along different axes: perpendicular, their cross product along the third.
    std::pair<TenthsVector, TenthsVector> axisPair() const {
        // The whole triple is drawn and its third vector dropped. The axes are a shuffled order of
        // 0, 1 and 2, so the first two differ.
        const std::array<TenthsVector, 3> triple = axisTriple();
        return {triple[0], triple[1]};
    }

    // One of the cases, each equally likely.
    std::size_t oneOf(std::size_t cases) const {
        return static_cast<std::size_t>(random.below(cases));
    }
};

// ---- The answers -----------------------------------------------------------------------------

ExpectedAnswer vectorAnswer(std::span<const std::int64_t> coordinates, std::int64_t scale) {
    // The scale says what the whole numbers count: 10 for tenths, 100 for products of two tenths.
    // A cross product coordinate of 1250 with scale 100 is 12,5.
    ExpectedAnswer answer;
    answer.form = AnswerForm::Vector;
    for (std::int64_t coordinate : coordinates) {
        answer.values.emplace_back(Rational(coordinate, scale));
    }
    return answer;
}

ExpectedAnswer tenthsVectorAnswer(const TenthsVector& v, std::size_t dimension) {
    const std::array<std::int64_t, 3> c = {v.x, v.y, v.z};
    // Taking the first coordinates leaves a plane answer with two values, and the number of answer
    // fields and their captions follow from that. The span points into the local array, which
    // lives until vectorAnswer has read it.
    return vectorAnswer(std::span(c).first(dimension), 10);
}

ExpectedAnswer numberAnswer(ExactValue value) {
    ExpectedAnswer answer;
    answer.form = AnswerForm::Number;
    answer.values.push_back(std::move(value));
    return answer;
}

ExpectedAnswer choiceAnswer(AnswerForm form, bool first) {
    ExpectedAnswer answer;
    answer.form = form;
    // Index 0 must stay the option listed first by choiceOptions, «да» or «правая». Changing the
    // order there without this would turn the right answers round.
    answer.choice = first ? 0 : 1;
    return answer;
}

// cos² or sin² of one of the angles the plane's tasks use (0°, 30°, 45°, … 180°) and its sign.
struct Trigonometric {
    int sign;
    Rational square;
};

// An angle and its supplement share the squared cosine and differ in its sign. For 120° the cosine
// gives -1 and 1/4, that is -1/2, and the sine gives 1 and 1 - 1/4 = 3/4. The sine needs no sign
// because it is not negative from 0° to 180°. An angle added to the generator needs a case here,
// or the answer throws.
Trigonometric trigonometric(std::int32_t degrees, bool cosine) {
    Rational cosSquared;
    switch (degrees) {
    case 0:
    case 180:
        cosSquared = Rational(1);
        break;
    case 30:
    case 150:
        cosSquared = Rational(3, 4);
        break;
    case 45:
    case 135:
        cosSquared = Rational(1, 2);
        break;
    case 60:
    case 120:
        cosSquared = Rational(1, 4);
        break;
    case 90:
        cosSquared = Rational(0);
        break;
    default:
        throw std::invalid_argument("an angle the plane's tasks do not use");
    }
    if (cosine) {
        return {degrees > 90 ? -1 : 1, cosSquared};
    }
    return {1, Rational(1) - cosSquared};
}

ExpectedAnswer lengthsProductAnswer(const TaskData& d, bool cosine) {
    const Trigonometric t = trigonometric(d.angle, cosine);
    // Both lengths are in tenths, so their product is in hundredths. For |a| = 3, |b| = 4 and 60°
    // it is 30·40 / 100 = 12; its square 144 times 1/4 is 36, and the root is the scalar product
    // 6.
    const Rational lengths(d.lengthA * d.lengthB, 100);
    return numberAnswer(rootValue(t.sign, lengths * lengths * t.square));
}

// ---- The words -------------------------------------------------------------------------------

std::string given(const TaskData& d, std::size_t vectors) {
    // The row's dimension reaches the wording through the data, which lets plane and space kinds
    // share one question form. The text for three vectors leaves the plane out, since three
    // vectors are given in space tasks alone.
    const std::string plane = d.dimension == 2 ? " на плоскости" : "";
    const std::string a = "a = " + vectorText(d.a, d.dimension);
    const std::string b = "b = " + vectorText(d.b, d.dimension);
    const std::string c = "c = " + vectorText(d.c, d.dimension);
    switch (vectors) {
    case 1:
        return "Дан вектор" + plane + " " + a + ".";
    case 2:
        return "Даны векторы" + plane + " " + a + " и " + b + ".";
    default:
        return "Даны векторы " + a + ", " + b + " и " + c + ".";
    }
}

// m·a as a textbook writes it: «3a», «-2a», «-a», «0·a».
std::string multipleText(std::int64_t m, std::string_view name) {
    std::string text;
    if (m == 0) {
        text = "0·";
    } else if (m == -1) {
        text = "-";
    } else if (m != 1) {
        text = std::to_string(m);
    }
    return text + std::string(name);
}

std::string lengthsAndAngle(const TaskData& d) {
    // The text begins in mid-sentence and carries the full stop, so the question put before it
    // must end with a comma and a space.
    return "если |a| = " + tenthsText(d.lengthA) + ", |b| = " + tenthsText(d.lengthB) +
           ", а угол между векторами a и b равен " + std::to_string(d.angle) + "°.";
}

std::string pointsGiven(const TaskData& d, std::size_t points) {
    const std::string a = "A" + vectorText(d.pointA, 3);
    const std::string b = "B" + vectorText(d.pointB, 3);
    if (points == 2) {
        return "Даны точки " + a + " и " + b + ".";
    }
    return "Даны точки " + a + ", " + b + " и C" + vectorText(d.pointC, 3) + ".";
}

// A coefficient before a vector's name: «3a», «-a», «1,5a», «0·a».
std::string coefficientText(Tenths coefficient, std::string_view name) {
    // The coefficient is in tenths here, unlike the whole factor of multipleText: 10 stands for 1
    // and is left out, -10 for -1 shows as a bare minus, and 15 is written 1,5.
    std::string text;
    if (coefficient == 0) {
        text = "0·";
    } else if (coefficient == -10) {
        text = "-";
    } else if (coefficient != 10) {
        text = tenthsText(coefficient);
    }
    return text + std::string(name);
}

// αa + βb as a textbook writes it: «3a - 2b», «-a + 0,5b».
std::string combinationText(Tenths alpha, Tenths beta) {
    // The sign of β moves into the operator and its size alone is written after it, so α = 30 and
    // β = -20 read «3a - 2b» and not «3a + -2b». A zero β takes the plus: «3a + 0·b».
    return coefficientText(alpha, "a") + (beta < 0 ? " - " : " + ") +
           coefficientText(beta < 0 ? -beta : beta, "b");
}

// ---- The kinds -------------------------------------------------------------------------------

struct KindRow {
    TaskKind kind;
    std::string_view name;
    PageOperation solving;
    AnswerForm form;
    std::size_t dimension;
    void (*generate)(TaskData& data, const Draw& draw);
    std::string (*question)(const TaskData& data);
    ExpectedAnswer (*answer)(const TaskData& data);
};

// Sum and difference: at level 3 the result or an operand is the zero vector.
void generateSum(TaskData& d, const Draw& draw) {
    // The level's limit holds for the operands, not for the result: 9 + 9 = 18 is a valid
    // coordinate of the answer. The special level draws both vectors too and then replaces one.
    d.a = draw.vector();
    d.b = draw.vector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            d.b = -1 * d.a; // a + b = 0
            break;
        case 1:
            d.a = {};
            break;
        default:
            d.b = {};
            break;
        }
    }
}

void generateDifference(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            d.b = d.a; // a - b = 0
            break;
        case 1:
            d.a = {};
            break;
        default:
            d.b = -1 * d.a; // a - b = 2a
            break;
        }
    }
}

// m from -9 to 9 but 0 and 1; at level 3 m = 0, m = -1 or a = 0.
void generateNumberProduct(TaskData& d, const Draw& draw) {
    d.a = draw.nonZeroVector();
    do {
        // The factor is a plain whole number, not tenths, so its product with a is still in tenths
        // and the answer uses the scale 10. Leaving out 0 and 1 keeps tasks from having the zero
        // vector or a itself as their answer, apart from the special level's own choice of 0 or of
        // a zero a.
        d.number = static_cast<std::int32_t>(draw.random.between(-9, 9));
    } while (d.number == 0 || d.number == 1);
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            d.number = 0;
            break;
        case 1:
            d.number = -1;
            break;
        default:
            d.a = {};
            break;
        }
    }
}

// At level 3 a right angle or a zero vector.
void generateScalarProduct(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    if (draw.level == Level::Special) {
        // Two cases of three give a right angle between non-zero vectors, and the third clears a
        // or b. In all of them the answer is 0, but for different reasons the learner has to
        // recognise.
        if (draw.oneOf(3) != 0) {
            std::tie(d.a, d.b) = draw.pairWithDot(true);
        } else {
            (draw.random.chance(1, 2) ? d.a : d.b) = {};
        }
    }
}

// At level 3 collinear vectors, a zero vector, or vectors along two axes.
void generateVectorProduct(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            std::tie(d.a, d.b) = draw.collinearPair();
            break;
        case 1:
            (draw.random.chance(1, 2) ? d.a : d.b) = {};
            break;
        default:
            // Vectors along two axes have a cross product with a single non-zero coordinate, along
            // the third axis, so the task turns on the right place and sign.
            std::tie(d.a, d.b) = draw.axisPair();
            break;
        }
    }
}

// At level 3 coplanar vectors, a zero vector, or a box along the axes.
void generateMixedProduct(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    d.c = draw.vector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            // This must follow the drawing of a and b, since c is built from their final values. A
            // c that is a combination of the other two makes the mixed product 0 without being the
            // zero vector as a rule.
            d.c = draw.combinationOf(d.a, d.b);
            break;
        case 1:
            d.c = {};
            break;
        default: {
            const std::array<TenthsVector, 3> box = draw.axisTriple();
            d.a = box[0];
            d.b = box[1];
            d.c = box[2];
            break;
        }
        }
    }
}

// Lengths from 1 to 9 (level 1), from 0,1 to 9,9 (level 2), and angles whose cosine and sine
// are known exactly; at level 3 the right angle and the collinear ones.
void generateLengthsAndAngle(TaskData& d, const Draw& draw) {
    static constexpr std::int32_t angles[] = {30, 45, 60, 120, 135, 150};
    static constexpr std::int32_t specialAngles[] = {0, 90, 180};
    const Tenths step = draw.step();
    // Counting from 1 keeps both lengths above 0, so the angle between the vectors has a meaning.
    // The range is 1 to 9 steps of a whole unit, or 1 to 99 tenths.
    d.lengthA = step * draw.random.between(1, draw.limit() / step);
    d.lengthB = step * draw.random.between(1, draw.limit() / step);
    d.angle = draw.level == Level::Special
                  ? draw.random.pick(std::span<const std::int32_t>(specialAngles))
                  : draw.random.pick(std::span<const std::int32_t>(angles));
}

// At level 3 a vector along an axis, a vector with a whole length (3; 4), or the zero vector.
void generatePlaneLength(TaskData& d, const Draw& draw) {
    d.a = draw.nonZeroVector();
    if (draw.level == Level::Special) {
        static constexpr std::array<std::pair<Tenths, Tenths>, 4> whole = {
            std::pair<Tenths, Tenths>{3, 4}, {6, 8}, {4, 3}, {8, 6}};
        switch (draw.oneOf(3)) {
        case 0: {
            const auto [x, y] = draw.random.pick(std::span<const std::pair<Tenths, Tenths>>(whole));
            // The factor carries the sign and the change from whole units to tenths together: the
            // pair 3 and 4 with factors 10 and -10 becomes (30;-40), the vector (3;-4) of length
            // 5.
            const Tenths signX = draw.random.chance(1, 2) ? 10 : -10;
            const Tenths signY = draw.random.chance(1, 2) ? 10 : -10;
            d.a = {signX * x, signY * y, 0};
            break;
        }
        case 1:
            d.a = {};
            break;
        default:
            d.a = draw.random.chance(1, 2) ? TenthsVector{draw.coordinate(), 0, 0}
                                           : TenthsVector{0, draw.coordinate(), 0};
            break;
        }
    }
}

// Non-zero vectors; at level 3 a right angle, codirectional or opposite vectors, or an angle of
// a whole number of degrees (45°, 60°, 120°, …) found among short vectors.
void generateAngle(TaskData& d, const Draw& draw) {
    d.a = draw.nonZeroVector();
    d.b = draw.nonZeroVector();
    if (draw.level != Level::Special) {
        return;
    }
    // Two of the four cases leave the switch and go on to the search below, so an angle that is
    // neither right nor 0° or 180° is the most frequent of the special ones.
    switch (draw.oneOf(4)) {
    case 0:
        std::tie(d.a, d.b) = draw.pairWithDot(true);
        return;
    case 1:
        std::tie(d.a, d.b) = draw.collinearPair();
        return;
    default:
        break;
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto small = [&draw] {
            return TenthsVector{10 * draw.random.between(-2, 2), 10 * draw.random.between(-2, 2),
                                10 * draw.random.between(-2, 2)};
        };
        const TenthsVector a = small();
        const TenthsVector b = small();
        if (isZero(a) || isZero(b)) {
            continue;
        }
        const std::int64_t crossSquared = squared(cross(a, b));
        const ExactValue angle = angleValue(dot(a, b), crossSquared);
        // The alternative Rational marks an angle known exactly, while the other two tests leave
        // out 0°, 180° and 90°, which the cases above supply. For (1;1;0) and (0;1;1) in tenths
        // the dot product is 100 and the squared cross product 30000; 30000 / 100² = 3 is the
        // squared tangent of 60°.
        if (std::holds_alternative<Rational>(angle) && crossSquared != 0 && dot(a, b) != 0) {
            d.a = a;
            d.b = b;
            return;
        }
    }
    // Should the search find nothing, (1;0;0) and (1;1;0) stand in at 45°, so the task keeps its
    // promise of a whole angle.
    d.a = {10, 0, 0};
    d.b = {10, 10, 0};
}

// The questions answered «да» half of the time, at every level: by chance the answer would be
// almost always «нет».
void generatePerpendicular(TaskData& d, const Draw& draw) {
    // Both kinds of pair consist of non-zero vectors, so a «да» rests on a real right angle and
    // not on a zero vector.
    std::tie(d.a, d.b) = draw.pairWithDot(draw.random.chance(1, 2));
}

void generateCollinear(TaskData& d, const Draw& draw) {
    std::tie(d.a, d.b) = draw.random.chance(1, 2) ? draw.collinearPair() : draw.nonCollinearPair();
}

void generateCoplanar(TaskData& d, const Draw& draw) {
    if (draw.random.chance(1, 2)) {
        // a and b are taken non-collinear, since a collinear pair would make any third vector
        // coplanar with them and the choice of c would not matter.
        std::tie(d.a, d.b) = draw.nonCollinearPair();
        d.c = draw.combinationOf(d.a, d.b);
        return;
    }
    const std::array<TenthsVector, 3> triple = draw.nonCoplanarTriple();
    d.a = triple[0];
    d.b = triple[1];
    d.c = triple[2];
}

// Never coplanar: the triple must be right or left. At level 3 a box along the axes.
void generateHandedness(TaskData& d, const Draw& draw) {
    // Either source gives a non-zero mixed product. The answer depends on it: it tests for a
    // product above 0 and would call a coplanar triple left.
    const std::array<TenthsVector, 3> triple =
        draw.level == Level::Special ? draw.axisTriple() : draw.nonCoplanarTriple();
    d.a = triple[0];
    d.b = triple[1];
    d.c = triple[2];
}

// At level 3 collinear vectors (area 0) or vectors along two axes (a whole area).
void generateArea(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    if (draw.level == Level::Special) {
        std::tie(d.a, d.b) = draw.random.chance(1, 2) ? draw.collinearPair() : draw.axisPair();
    }
}

// At level 3 coplanar vectors (volume 0) or a box along the axes.
void generateVolume(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    d.c = draw.vector();
    if (draw.level == Level::Special) {
        if (draw.random.chance(1, 2)) {
            d.c = draw.combinationOf(d.a, d.b);
        } else {
            const std::array<TenthsVector, 3> box = draw.axisTriple();
            d.a = box[0];
            d.b = box[1];
            d.c = box[2];
        }
    }
}

// Vectors whose length is a whole number: (1;2;2) has length 3, (2;3;6) 7, (1;4;8) 9, (3;4;0)
// 5, in any order of the coordinates and with any signs.
TenthsVector wholeLengthVector(const Draw& draw) {
    static constexpr std::array<std::array<Tenths, 3>, 4> vectors = {
        std::array<Tenths, 3>{1, 2, 2}, {2, 3, 6}, {1, 4, 8}, {3, 4, 0}};
    // The pick is copied, because the shuffle and the signs change it and the table must stay as
    // it is. From {2, 3, 6} may come (60;-20;30), the vector (6;-2;3) of length 7. The largest
    // coordinate, 8, becomes 80 tenths and stays within the limit.
    std::array<Tenths, 3> v = draw.random.pick(std::span<const std::array<Tenths, 3>>(vectors));
    draw.random.shuffle(std::span<Tenths>(v));
    for (Tenths& coordinate : v) {
        coordinate *= draw.random.chance(1, 2) ? 10 : -10;
    }
    return {v[0], v[1], v[2]};
}

TenthsVector axisVectorOf(const Draw& draw) {
    const auto axis = static_cast<std::size_t>(draw.random.below(3));
    return Draw::axisVector(axis, draw.step() * draw.nonZeroFactor(draw.limit() / draw.step()));
}

// At level 3 a vector along an axis, one of a whole length, or the zero vector.
void generateSpaceLength(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            d.a = axisVectorOf(draw);
            break;
        case 1:
            d.a = wholeLengthVector(draw);
            break;
        default:
            d.a = {};
            break;
        }
    }
}

// Never the zero vector, which has no direction; at level 3 one along an axis or of a whole
// length, whose unit vector has short coordinates where the length is 5 or 1.
void generateUnitVector(TaskData& d, const Draw& draw) {
    d.a = draw.nonZeroVector();
    if (draw.level == Level::Special) {
        // Both choices are non-zero, as is the vector drawn above. The answer divides by the
        // squared length of a, so a replacement that could be zero must not be added here.
        d.a = draw.random.chance(1, 2) ? axisVectorOf(draw) : wholeLengthVector(draw);
    }
}

// b never the zero vector; at level 3 a perpendicular to b (projection 0), a collinear with b
// (±|a|), or b along an axis (the projection is a coordinate of a).
void generateProjection(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.nonZeroVector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0: {
            // The names are in this order on purpose: the pair's first vector becomes b and its
            // perpendicular a. Both are non-zero, which b has to be because the projection divides
            // by its length.
            const auto [b, a] = draw.pairWithDot(true);
            d.a = a;
            d.b = b;
            break;
        }
        case 1:
            std::tie(d.a, d.b) = draw.collinearPair();
            break;
        default:
            d.b = axisVectorOf(draw);
            break;
        }
    }
}

// At level 3 A = B (the zero vector), A at the origin, or AB of a whole length.
void generatePoints(TaskData& d, const Draw& draw) {
    d.pointA = draw.vector();
    d.pointB = draw.vector();
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            d.pointB = d.pointA;
            break;
        case 1:
            d.pointA = {};
            break;
        default:
            // B is A moved by a vector of whole length, and a B outside the level is drawn again.
            // Were every attempt to fail, the B drawn at the start would remain, an ordinary task
            // in place of a special one.
            for (int attempt = 0; attempt < 100; ++attempt) {
                const TenthsVector b = d.pointA + wholeLengthVector(draw);
                if (draw.fits(b)) {
                    d.pointB = b;
                    break;
                }
            }
            break;
        }
    }
}

// α and β not 0: whole from -5 to 5 at levels 1 and 3, tenths from -5 to 5 at level 2. At level
// 3 α or β is 0 (the result is collinear with a or b), or b = a.
void generateLinearCombination(TaskData& d, const Draw& draw) {
    d.a = draw.vector();
    d.b = draw.vector();
    // Coefficients are in tenths at every level. With a step of 10 the factor runs to 50 / 10 = 5,
    // and -3 gives -30, that is -3; with a step of 1 it runs to 50, and 15 gives 1,5.
    d.alpha = draw.step() * draw.nonZeroFactor(50 / draw.step());
    d.beta = draw.step() * draw.nonZeroFactor(50 / draw.step());
    if (draw.level == Level::Special) {
        switch (draw.oneOf(3)) {
        case 0:
            d.alpha = 0;
            break;
        case 1:
            d.beta = 0;
            break;
        default:
            d.b = d.a;
            break;
        }
    }
}

// At level 3 three points on one line (area 0), or a right triangle with its legs along the
// axes.
void generateTriangle(TaskData& d, const Draw& draw) {
    d.pointA = draw.vector();
    d.pointB = draw.vector();
    d.pointC = draw.vector();
    if (draw.level == Level::Special) {
        if (draw.random.chance(1, 2)) {
            const auto [ab, ac] = draw.collinearPair();
            // The sides are drawn first and the vertices placed from A, so AB and AC are exactly
            // the collinear or perpendicular pair. Adding A can push B or C past the limit even
            // though the sides fit.
            d.pointB = d.pointA + ab;
            d.pointC = d.pointA + ac;
        } else {
            const auto [ab, ac] = draw.axisPair();
            d.pointB = d.pointA + ab;
            d.pointC = d.pointA + ac;
        }
        // Kept within the level: the triangle moved so that A is the origin where it would not
        // fit.
        if (!draw.fits(d.pointB) || !draw.fits(d.pointC)) {
            // B and C must be moved before A is cleared, since both subtract the old A. Taking the
            // same vector from all the vertices leaves the sides and the area alone, and B and C
            // become the sides themselves, which lie within the level.
            d.pointB = d.pointB - d.pointA;
            d.pointC = d.pointC - d.pointA;
            d.pointA = {};
        }
    }
}

constexpr PageOperation space(Operation operation) {
    return {Page::Space, operation};
}

constexpr PageOperation plane(Operation operation) {
    return {Page::Plane, operation};
}

constexpr PageOperation measures(Operation operation) {
    return {Page::Measures, operation};
}

// The order of the rows carries two rules. It must follow the TaskKind values, as rowOf uses the
// kind as an index. Among rows with the same calculation, the one asking for that calculation's
// own result must come first, because exactResultText takes the first match: the vector product
// before the collinearity and the areas, the vector AB before the distance.
const KindRow kindRows[] = {
    {
        TaskKind::SpaceSum,
        "сумма векторов в пространстве",
        space(Operation::Sum),
        AnswerForm::Vector,
        3,
        generateSum,
        [](const TaskData& d) { return given(d, 2) + " Найдите координаты вектора a + b."; },
        [](const TaskData& d) { return tenthsVectorAnswer(d.a + d.b, 3); },
    },
    {
        TaskKind::SpaceDifference,
        "разность векторов в пространстве",
        space(Operation::Difference),
        AnswerForm::Vector,
        3,
        generateDifference,
        [](const TaskData& d) { return given(d, 2) + " Найдите координаты вектора a - b."; },
        [](const TaskData& d) { return tenthsVectorAnswer(d.a - d.b, 3); },
    },
    {
        TaskKind::SpaceNumberProduct,
        "произведение вектора на число в пространстве",
        space(Operation::NumberProduct),
        AnswerForm::Vector,
        3,
        generateNumberProduct,
        [](const TaskData& d) {
            return given(d, 1) + " Найдите координаты вектора " + multipleText(d.number, "a") + ".";
        },
        [](const TaskData& d) { return tenthsVectorAnswer(d.number * d.a, 3); },
    },
    {
        TaskKind::SpaceScalarProduct,
        "скалярное произведение векторов",
        space(Operation::ScalarProduct),
        AnswerForm::Number,
        3,
        generateScalarProduct,
        [](const TaskData& d) { return given(d, 2) + " Найдите скалярное произведение a·b."; },
        [](const TaskData& d) { return numberAnswer(Rational(dot(d.a, d.b), 100)); },
    },
    {
        TaskKind::SpaceVectorProduct,
        "векторное произведение векторов",
        space(Operation::VectorProduct),
        AnswerForm::Vector,
        3,
        generateVectorProduct,
        [](const TaskData& d) {
            return given(d, 2) + " Найдите координаты векторного произведения a×b.";
        },
        [](const TaskData& d) {
            // Products of two coordinates in tenths are hundredths, hence the scale 100. For a =
            // (1;2;0) and b = (3;0;1) the cross product is (200;-100;-600), the vector (2;-1;-6).
            const Wide3 p = cross(d.a, d.b);
            return vectorAnswer(p, 100);
        },
    },
    {
        TaskKind::SpaceMixedProduct,
        "смешанное произведение векторов",
        space(Operation::MixedProduct),
        AnswerForm::Number,
        3,
        generateMixedProduct,
        [](const TaskData& d) {
            return given(d, 3) + " Найдите смешанное произведение (a, b, c).";
        },
        [](const TaskData& d) { return numberAnswer(Rational(mixed(d.a, d.b, d.c), 1000)); },
    },
    {
        TaskKind::PlaneSum,
        "сумма векторов на плоскости",
        plane(Operation::Sum),
        AnswerForm::Vector,
        2,
        generateSum,
        [](const TaskData& d) { return given(d, 2) + " Найдите координаты вектора a + b."; },
        [](const TaskData& d) { return tenthsVectorAnswer(d.a + d.b, 2); },
    },
    {
        TaskKind::PlaneDifference,
        "разность векторов на плоскости",
        plane(Operation::Difference),
        AnswerForm::Vector,
        2,
        generateDifference,
        [](const TaskData& d) { return given(d, 2) + " Найдите координаты вектора a - b."; },
        [](const TaskData& d) { return tenthsVectorAnswer(d.a - d.b, 2); },
    },
    {
        TaskKind::PlaneNumberProduct,
        "произведение вектора на число на плоскости",
        plane(Operation::NumberProduct),
        AnswerForm::Vector,
        2,
        generateNumberProduct,
        [](const TaskData& d) {
            return given(d, 1) + " Найдите координаты вектора " + multipleText(d.number, "a") + ".";
        },
        [](const TaskData& d) { return tenthsVectorAnswer(d.number * d.a, 2); },
    },
    {
        TaskKind::PlaneScalarProduct,
        "скалярное произведение по длинам и углу",
        plane(Operation::ScalarProduct),
        AnswerForm::Number,
        2,
        generateLengthsAndAngle,
        [](const TaskData& d) {
            return "Найдите скалярное произведение векторов a·b, " + lengthsAndAngle(d);
        },
        [](const TaskData& d) { return lengthsProductAnswer(d, true); },
    },
    {
        TaskKind::PlaneVectorProduct,
        "модуль векторного произведения по длинам и углу",
        plane(Operation::VectorProduct),
        AnswerForm::Number,
        2,
        generateLengthsAndAngle,
        [](const TaskData& d) {
            return "Найдите модуль векторного произведения |a×b|, " + lengthsAndAngle(d);
        },
        [](const TaskData& d) { return lengthsProductAnswer(d, false); },
    },
    {
        TaskKind::PlaneLength,
        "длина вектора на плоскости",
        plane(Operation::Length),
        AnswerForm::Number,
        2,
        generatePlaneLength,
        [](const TaskData& d) { return given(d, 1) + " Найдите его длину |a|."; },
        [](const TaskData& d) { return numberAnswer(rootValue(1, Rational(dot(d.a, d.a), 100))); },
    },
    {
        TaskKind::Angle,
        "угол между векторами",
        measures(Operation::AngleBetween),
        AnswerForm::Number,
        3,
        generateAngle,
        [](const TaskData& d) {
            return given(d, 2) + " Найдите угол между векторами a и b в градусах.";
        },
        [](const TaskData& d) {
            // No scale is needed: the squared cross product and the square of the dot product are
            // in the same units, so the factor of ten in the coordinates cancels in the angle.
            return numberAnswer(angleValue(dot(d.a, d.b), squared(cross(d.a, d.b))));
        },
    },
    {
        TaskKind::Perpendicular,
        "перпендикулярность векторов",
        space(Operation::ScalarProduct),
        AnswerForm::YesNo,
        3,
        generatePerpendicular,
        [](const TaskData& d) { return given(d, 2) + " Перпендикулярны ли векторы a и b?"; },
        [](const TaskData& d) { return choiceAnswer(AnswerForm::YesNo, dot(d.a, d.b) == 0); },
    },
    {
        TaskKind::Collinear,
        "коллинеарность векторов",
        space(Operation::VectorProduct),
        AnswerForm::YesNo,
        3,
        generateCollinear,
        [](const TaskData& d) { return given(d, 2) + " Коллинеарны ли векторы a и b?"; },
        [](const TaskData& d) {
            return choiceAnswer(AnswerForm::YesNo, squared(cross(d.a, d.b)) == 0);
        },
    },
    {
        TaskKind::Coplanar,
        "компланарность векторов",
        space(Operation::MixedProduct),
        AnswerForm::YesNo,
        3,
        generateCoplanar,
        [](const TaskData& d) { return given(d, 3) + " Компланарны ли векторы a, b и c?"; },
        [](const TaskData& d) {
            return choiceAnswer(AnswerForm::YesNo, mixed(d.a, d.b, d.c) == 0);
        },
    },
    {
        TaskKind::Handedness,
        "правые и левые тройки векторов",
        space(Operation::MixedProduct),
        AnswerForm::Handedness,
        3,
        generateHandedness,
        [](const TaskData& d) {
            return given(d, 3) +
                   " Какую тройку образуют векторы a, b, c, взятые в этом порядке: правую или "
                   "левую?";
        },
        [](const TaskData& d) {
            // A mixed product above 0 means a right triple, the first option. The generator leaves
            // out 0, so anything else is a left one.
            return choiceAnswer(AnswerForm::Handedness, mixed(d.a, d.b, d.c) > 0);
        },
    },
    {
        TaskKind::ParallelogramArea,
        "площадь параллелограмма",
        space(Operation::VectorProduct),
        AnswerForm::Number,
        3,
        generateArea,
        [](const TaskData& d) {
            return given(d, 2) +
                   " Найдите площадь параллелограмма, построенного на векторах a и b.";
        },
        [](const TaskData& d) {
            // The cross product is in hundredths, its square in ten-thousandths. For a = (3;0;0)
            // and b = (0;4;0) the square is 1200² = 1440000, divided by 10000 it is 144, and the
            // root is the area 12.
            return numberAnswer(rootValue(1, Rational(squared(cross(d.a, d.b)), 10000)));
        },
    },
    {
        TaskKind::TriangleArea,
        "площадь треугольника, построенного на векторах",
        space(Operation::VectorProduct),
        AnswerForm::Number,
        3,
        generateArea,
        [](const TaskData& d) {
            return given(d, 2) + " Найдите площадь треугольника, построенного на векторах a и b.";
        },
        [](const TaskData& d) {
            // Half the area means a quarter of its square, so the divisor is 4·10000. With 1440000
            // this gives 36 and the area 6, half of the parallelogram's 12.
            return numberAnswer(rootValue(1, Rational(squared(cross(d.a, d.b)), 40000)));
        },
    },
    {
        TaskKind::ParallelepipedVolume,
        "объём параллелепипеда",
        space(Operation::MixedProduct),
        AnswerForm::Number,
        3,
        generateVolume,
        [](const TaskData& d) {
            return given(d, 3) +
                   " Найдите объём параллелепипеда, построенного на векторах a, b и c.";
        },
        [](const TaskData& d) {
            // The mixed product is negative for a left triple and a volume is not, hence the
            // absolute value. Three coordinates in tenths multiply to thousandths: edges 2, 3 and
            // 4 along the axes give 24000 / 1000 = 24.
            return numberAnswer(Rational(std::abs(mixed(d.a, d.b, d.c)), 1000));
        },
    },
    {
        TaskKind::TetrahedronVolume,
        "объём тетраэдра",
        space(Operation::MixedProduct),
        AnswerForm::Number,
        3,
        generateVolume,
        [](const TaskData& d) {
            return given(d, 3) + " Найдите объём тетраэдра, построенного на векторах a, b и c.";
        },
        [](const TaskData& d) {
            // The tetrahedron is a sixth of the parallelepiped, so the divisor is 6·1000: 24000
            // becomes 4. A result such as 1/6 is no finite decimal and is then asked to
            // hundredths.
            return numberAnswer(Rational(std::abs(mixed(d.a, d.b, d.c)), 6000));
        },
    },
    {
        TaskKind::SpaceLength,
        "длина вектора в пространстве",
        measures(Operation::Length),
        AnswerForm::Number,
        3,
        generateSpaceLength,
        [](const TaskData& d) { return given(d, 1) + " Найдите его длину |a|."; },
        [](const TaskData& d) { return numberAnswer(rootValue(1, Rational(dot(d.a, d.a), 100))); },
    },
    {
        TaskKind::UnitVector,
        "единичный вектор",
        measures(Operation::UnitVector),
        AnswerForm::Vector,
        3,
        generateUnitVector,
        [](const TaskData& d) {
            return given(d, 1) +
                   " Найдите координаты единичного вектора (орта), сонаправленного с вектором a.";
        },
        [](const TaskData& d) {
            // The form is not set here; generateTask takes it from the row afterwards, and code
            // that calls this function directly has to use the row's form as well.
            ExpectedAnswer answer;
            const std::int64_t lengthSquared = dot(d.a, d.a);
            for (Tenths coordinate : {d.a.x, d.a.y, d.a.z}) {
                // A coordinate of the unit vector is x/|a|, written as the signed root of x²/|a|²
                // so that it stays exact; the tenths cancel. For (3;-4;0) the squares are 900/2500
                // and 1600/2500, giving 0,6 and -0,8.
                answer.values.push_back(rootValue(
                    coordinate < 0 ? -1 : 1, Rational(coordinate * coordinate, lengthSquared)));
            }
            return answer;
        },
    },
    {
        TaskKind::Projection,
        "проекция вектора на вектор",
        measures(Operation::Projection),
        AnswerForm::Number,
        3,
        generateProjection,
        [](const TaskData& d) {
            return given(d, 2) + " Найдите скалярную проекцию вектора a на вектор b.";
        },
        [](const TaskData& d) {
            // a·b/|b| = (dot/100) / (√(|b|²)/10), whose square is dot² / (100·|b|²).
            const std::int64_t product = dot(d.a, d.b);
            // The square loses the sign, so it is passed beside it. For a = (1;2;2) and b =
            // (0;3;4) the product is 1400 and |b|² is 2500: 1960000 / 250000 = 7,84, whose root
            // 2,8 is 14 / 5. A zero b would divide by 0, and the generator does not produce one.
            return numberAnswer(
                rootValue(product < 0 ? -1 : 1, Rational(product * product, 100 * dot(d.b, d.b))));
        },
    },
    {
        TaskKind::PointsVector,
        "вектор по двум точкам",
        measures(Operation::VectorByPoints),
        AnswerForm::Vector,
        3,
        generatePoints,
        [](const TaskData& d) { return pointsGiven(d, 2) + " Найдите координаты вектора AB."; },
        [](const TaskData& d) { return tenthsVectorAnswer(d.pointB - d.pointA, 3); },
    },
    {
        TaskKind::PointsDistance,
        "длина вектора по двум точкам",
        measures(Operation::VectorByPoints),
        AnswerForm::Number,
        3,
        generatePoints,
        [](const TaskData& d) {
            return pointsGiven(d, 2) +
                   " Найдите длину вектора AB (расстояние между точками A и B).";
        },
        [](const TaskData& d) {
            const TenthsVector ab = d.pointB - d.pointA;
            return numberAnswer(rootValue(1, Rational(dot(ab, ab), 100)));
        },
    },
    {
        TaskKind::LinearCombination,
        "линейная комбинация векторов",
        measures(Operation::LinearCombination),
        AnswerForm::Vector,
        3,
        generateLinearCombination,
        [](const TaskData& d) {
            return given(d, 2) + " Найдите координаты вектора " + combinationText(d.alpha, d.beta) +
                   ".";
        },
        [](const TaskData& d) {
            // α and β in tenths, times coordinates in tenths: hundredths.
            const Wide3 r = {d.alpha * d.a.x + d.beta * d.b.x, d.alpha * d.a.y + d.beta * d.b.y,
                             d.alpha * d.a.z + d.beta * d.b.z};
            return vectorAnswer(r, 100);
        },
    },
    {
        TaskKind::TriangleByVertices,
        "площадь треугольника по вершинам",
        measures(Operation::TriangleArea),
        AnswerForm::Number,
        3,
        generateTriangle,
        [](const TaskData& d) { return pointsGiven(d, 3) + " Найдите площадь треугольника ABC."; },
        [](const TaskData& d) {
            // Both sides start at A, and half the length of their cross product is the area. Three
            // points on one line, or two that coincide, give 0 without a case of their own. The
            // divisor 40000 is 10000 for the units times 4 for the squared half.
            const Wide3 p = cross(d.pointB - d.pointA, d.pointC - d.pointA);
            return numberAnswer(rootValue(1, Rational(squared(p), 40000)));
        },
    },
};

constexpr std::size_t kindCount = std::size(kindRows);

constexpr auto makeAllKinds() {
    std::array<TaskKind, kindCount> kinds{};
    for (std::size_t i = 0; i < kindCount; ++i) {
        // The kinds are made by counting, so the enumerators must run from 0 without gaps and
        // number as many as the rows.
        kinds[i] = static_cast<TaskKind>(i);
    }
    return kinds;
}

constexpr std::array<TaskKind, kindCount> everyKind = makeAllKinds();

const KindRow& rowOf(TaskKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The bound is tested first, so the table is not read past its end; a negative value becomes a
    // huge index and is refused as well. The second test catches a row out of step with the
    // enumeration, which would otherwise give one kind the question and answer of another.
    if (index >= kindCount || kindRows[index].kind != kind) {
        throw std::invalid_argument("a task kind without its row");
    }
    return kindRows[index];
}

// The most digits after the separator an exact answer of the level has: whole numbers make
// none in a sum and a product, and two in the halves and quarters of the areas and the plane's
// products; one-decimal numbers make three in a mixed product.
int exactDecimalsOf(Level level) {
    return level == Level::Tenths ? 3 : 2;
}

std::string oneHundredth() {
    // Written by the function that writes the answers, so the decimal separator in the wording
    // matches theirs.
    return decimalText(Rational(1, 100));
}

std::string valuesText(const Task& task) {
    const ExpectedAnswer& answer = task.answer;
    if (answer.precision == AnswerPrecision::Exact) {
        std::string text = "(";
        for (std::size_t i = 0; i < answer.values.size(); ++i) {
            // std::get throws for a value that is not a Rational. It relies on generateTask
            // marking an answer Exact just when every value passed as a short decimal.
            text += (i > 0 ? ";" : "") + decimalText(std::get<Rational>(answer.values[i]));
        }
        return text + ")";
    }
    // Precision belongs to the whole answer: one coordinate that has to be rounded puts all of
    // them in hundredths behind a single sign of approximation.
    std::string text = "≈ (";
    for (std::size_t i = 0; i < answer.values.size(); ++i) {
        text += (i > 0 ? ";" : "") + hundredthsText(answer.values[i]);
    }
    return text + ")";
}

} // namespace

int levelNumber(Level level) {
    // The conversion counts on the enumerators being 0, 1 and 2 in the order of the levels, as
    // does its inverse levelOfNumber.
    return static_cast<int>(level) + 1;
}

Level levelOfNumber(int number) {
    if (number < 1 || number > 3) {
        throw std::invalid_argument("levels are 1, 2 and 3");
    }
    return static_cast<Level>(number - 1);
}

std::string levelDescription(Level level) {
    switch (level) {
    case Level::Whole:
        return "целые координаты от -9 до 9";
    case Level::Tenths:
        return "десятичные дроби с одним знаком после запятой";
    case Level::Special:
        break;
    }
    return "особые случаи: нулевые векторы, коллинеарные и компланарные векторы, прямые углы";
}

std::span<const TaskKind> allTaskKinds() {
    // The span refers to a constant array that lives as long as the program, so callers may keep
    // it.
    return everyKind;
}

std::string_view taskKindName(TaskKind kind) {
    return rowOf(kind).name;
}

PageOperation solvingCalculation(TaskKind kind) {
    return rowOf(kind).solving;
}

AnswerForm answerForm(TaskKind kind) {
    return rowOf(kind).form;
}

Task generateTask(TaskKind kind, Level level, ExerciseRandom& random) {
    const KindRow& row = rowOf(kind);
    Task task;
    task.kind = kind;
    task.level = level;
    // The dimension goes to the data as well as to the Draw, because the question reads it from
    // the data to choose between two and three coordinates.
    task.data.dimension = row.dimension;
    row.generate(task.data, Draw{random, level, row.dimension});
    task.answer = row.answer(task.data);
    // The row decides the form, whatever the answer function set. The unit vector's function sets
    // none, and the wording, the fields and the answer text all switch on it.
    task.answer.form = row.form;
    // A question answered by a choice has no values, and all_of over nothing is true, so it counts
    // as exact and gets no remark on precision. The unit vector of (3;4;0) has 0,6 and 0,8 and is
    // exact; that of (1;2;2) has 1/3, which is enough to ask the whole answer to hundredths.
    const bool exact = std::all_of(
        task.answer.values.begin(), task.answer.values.end(),
        [level](const ExactValue& value) { return isShortDecimal(value, exactDecimalsOf(level)); });
    task.answer.precision = exact ? AnswerPrecision::Exact : AnswerPrecision::Hundredths;
    return task;
}

std::string taskWording(const Task& task) {
    std::string text = rowOf(task.kind).question(task.data);
    if (task.answer.precision == AnswerPrecision::Hundredths) {
        text += task.answer.form == AnswerForm::Vector ? " Координаты дайте" : " Ответ дайте";
        text += " с точностью до " + oneHundredth() + ".";
    }
    return text;
}

std::size_t answerFieldCount(const Task& task) {
    switch (task.answer.form) {
    case AnswerForm::Number:
        return 1;
    case AnswerForm::Vector:
        return task.answer.values.size();
    case AnswerForm::YesNo:
    case AnswerForm::Handedness:
        break;
    }
    return 0;
}

std::vector<std::string> answerFieldCaptions(const Task& task) {
    if (task.answer.form == AnswerForm::Number) {
        return {"Ответ"};
    }
    std::vector<std::string> captions = {"x", "y", "z"};
    // The list is cut to the number of values: x and y for a plane vector, all three in space, and
    // nothing for a question answered by a choice.
    captions.resize(answerFieldCount(task));
    return captions;
}

std::array<std::string_view, 2> choiceOptions(const Task& task) {
    switch (task.answer.form) {
    // The order matters: ExpectedAnswer::choice indexes this pair, and choiceAnswer gives 0 to
    // «да» and «правая».
    case AnswerForm::YesNo:
        return {"да", "нет"};
    case AnswerForm::Handedness:
        return {"правая", "левая"};
    case AnswerForm::Number:
    case AnswerForm::Vector:
        break;
    }
    throw std::invalid_argument("a task answered by numbers has no options");
}

std::string rightAnswerText(const Task& task) {
    const ExpectedAnswer& answer = task.answer;
    switch (answer.form) {
    case AnswerForm::Number: {
        std::string text = valueText(answer.values.front(), answer.precision);
        // The angle is the one kind measured in degrees. The sign belongs to the text shown and is
        // not part of the value.
        if (task.kind == TaskKind::Angle) {
            text += "°";
        }
        return text;
    }
    case AnswerForm::Vector:
        return valuesText(task);
    case AnswerForm::YesNo:
    case AnswerForm::Handedness:
        break;
    }
    return std::string(choiceOptions(task)[answer.choice]);
}

std::optional<std::string> exactResultText(const Task& task) {
    // The kind that asks the calculation's result itself is the first one it solves.
    const PageOperation calculation = solvingCalculation(task.kind);
    // The search cannot end empty-handed, because the task's own row has this calculation and
    // matches at the latest. For a triangle's area it stops at the vector product, so the text is
    // the coordinates of a×b and not the area.
    const KindRow* own = nullptr;
    for (const KindRow& row : kindRows) {
        if (row.solving == calculation) {
            own = &row;
            break;
        }
    }
    // Worked out again from the task's data, since task.answer may be of another sort: for the
    // question of perpendicularity it holds a choice and no values, while the calculation's result
    // is the number a·b.
    const ExpectedAnswer result = own->answer(task.data);
    std::vector<std::string> texts;
    for (const ExactValue& value : result.values) {
        const auto* fraction = std::get_if<Rational>(&value);
        // One value that is a root, an inexact angle or an endless fraction leaves the whole
        // result without an exact text. A length of √5 ends here, while a length of 5 goes on.
        if (fraction == nullptr || !fraction->hasAtMostDecimals(15)) {
            return std::nullopt;
        }
        texts.push_back(decimalText(*fraction));
    }
    // The form is taken from the row and not from the result, because an answer function called
    // directly may have left it unset. A row with the form Number yields exactly one value.
    if (own->form == AnswerForm::Number) {
        return texts.front();
    }
    std::string text = "(";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        text += (i > 0 ? ";" : "") + texts[i];
    }
    return text + ")";
}

std::string tenthsText(Tenths value) {
    return decimalText(Rational(value, 10));
}

std::string vectorText(const TenthsVector& vector, std::size_t dimension) {
    // Coordinates are parted by semicolons because the comma is the decimal separator: (15;-20) in
    // tenths reads (1,5;-2).
    std::string text = "(" + tenthsText(vector.x) + ";" + tenthsText(vector.y);
    if (dimension == 3) {
        text += ";" + tenthsText(vector.z);
    }
    return text + ")";
}

} // namespace vectors::exercises
