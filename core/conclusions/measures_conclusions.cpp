/*
 * Turns the stored inputs of each operation into Russian sentences: lengths, cosines, projections,
 * midpoints, linear combinations and triangle areas. Each public function first settles the
 * degenerate cases (zero vectors, perpendicular or collinear pairs, coinciding points) from exact
 * values or Decision results, and only then writes numbers. Rounding to Extended comes last, for
 * the text, so a rounded digit doesn't choose a sentence. The helpers pass text together with its
 * "approximate" and "beyond" flags, so that the relation sign and the notes match what was
 * printed. No state is kept between calls, so the functions can be called in any order.
 */
#include "conclusions/measures_conclusions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "conclusions/conclusion_text.h"
#include "conclusions/shared_sentences.h"
#include "conclusions/vector_geometry.h"
#include "number_text/number_text.h"

namespace vectors {

using namespace conclusions;

namespace {

using Texts = std::array<std::string, 3>;

Texts coordinateTexts(const Vector3& v) {
    return {formatReal(v.x), formatReal(v.y), formatReal(v.z)};
}

// Coordinates computed exactly from the stored ones, written as the result fields write them.
Texts coordinateTexts(const std::array<ExactNumber, 3>& v) {
    return {writtenValue(v[0].toExtended()).text, writtenValue(v[1].toExtended()).text,
            writtenValue(v[2].toExtended()).text};
}

// The sum is exact and its terms cannot be negative, so it is zero only when all three coordinates
// are exactly zero.
ExactNumber squaredLength(const std::array<ExactNumber, 3>& v) {
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

// A number squared in a written formula: «3²», and in brackets where its sign or its exponent
// would read as part of the power, «(-1)²», «(1E20)²».
std::string squareOf(const std::string& number) {
    // The test is on the text, not on the value, so it follows however the number was formatted.
    // front() needs a non-empty string. A minus inside an exponent needs no test of its own,
    // because the 'E' already asks for brackets.
    const bool bracketed = number.front() == '-' || number.find('E') != std::string::npos;
    return (bracketed ? "(" + number + ")" : number) + "²";
}

// «√(2² + (-1)² + 3²) = √14 ≈ 3,74»: the root of the sum of the coordinates' squares, written
// as √n when the sum is a whole number n, «√(3² + 4² + 0²) = √25 = 5».
std::string rootOfSquares(const Texts& coordinates, const ExactNumber& square) {
    // The coordinates serve only as text here; every choice below is made from the exact square.
    // The caller must pass a square that belongs to the same coordinates, since nothing here
    // compares the two.
    std::string text = "√(" + squareOf(coordinates[0]) + " + " + squareOf(coordinates[1]) + " + " +
                       squareOf(coordinates[2]) + ")";
    const Written root = writtenRoot(square);
    // With a radical present, root.text already holds both the root sign and its decimal value, so
    // it follows a plain equals sign.
    if (!root.radical.empty()) {
        return text + " = " + root.text;
    }
    // Zero is taken before the whole-number form, which could otherwise write it as a root of 0.
    if (square.isZero()) {
        return text + " = 0";
    }
    // Reached only without a radical, so the sum is shown under the root and then its root: for
    // (3;4;0) the square is 25, giving √25 = 5.
    if (const auto whole = wholeSquare(square)) {
        return text + " = √" + formatReal(static_cast<double>(*whole)) + " = " + root.text;
    }
    // A sum that is not a whole number has no √n step. The sign comes from the flag, so a rounded
    // root is not written as an equality.
    text += (root.approximate ? " ≈ " : " = ") + root.text;
    if (root.beyond) {
        text += ": это " + beyondTheDoubles();
    }
    return text;
}

// «(x;y;z)», as the result fields write a vector, of values computed from the stored inputs.
Written writtenVector(const std::array<Extended, 3>& coordinates) {
    Written vector;
    vector.text = "(";
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        const Written coordinate = writtenValue(coordinates[i]);
        if (i > 0) {
            vector.text += ";";
        }
        vector.text += coordinate.text;
        // One relation sign stands before the whole vector, so a single rounded coordinate must
        // make all of it approximate. The "beyond" flag is gathered in the same way.
        vector.approximate = vector.approximate || coordinate.approximate;
        vector.beyond = vector.beyond || coordinate.beyond;
    }
    vector.text += ")";
    return vector;
}

// A length as a factor in a written fraction: its root «√14», or its value.
std::string lengthFactor(const ExactNumber& square) {
    // Keeping the radical leaves the written fraction unrounded where possible: a square of 14
    // gives √14 in the denominator, a square of 25 gives 5.
    const Written length = writtenRoot(square);
    return length.radical.empty() ? length.text : length.radical;
}

// Returns an empty string when there is nothing to note, so callers can add it to a sentence
// without a branch of their own.
std::string rounding(bool withinRounding) {
    return withinRounding ? std::string(withinTheRounding) : std::string();
}

// cos φ with the numbers, to four decimals: «= 0,6» where that is its exact value (checked as
// (a·b·10⁴)² = d²·|a|²·|b|² for the written d/10⁴), «≈ -0,4666» otherwise.
std::string cosineSentence(const Pair& pair) {
    // Both vectors must be non-zero, because the product of the lengths is a divisor below.
    // angleBetweenConclusions returns earlier for a zero vector.
    std::string sentence = "cos φ = a·b/(|a|·|b|)";
    // Here the exact dot may be a tiny non-zero number that was decided to be zero, so the
    // fraction is left out. A dot that is exactly zero goes on and ends in "= 0", because both
    // sides of the check below are then 0.
    if (pair.dot.withinRounding()) {
        return sentence + " ≈ 0.";
    }
    const ExactNumber& dot = pair.dot.exact;
    sentence += " = " + writtenValue(dot.toExtended()).text + "/(" +
                lengthFactor(pair.squaredLengthA) + "·" + lengthFactor(pair.squaredLengthB) + ")";
    const Extended lengths =
        std::sqrt(pair.squaredLengthA.toExtended()) * std::sqrt(pair.squaredLengthB.toExtended());
    // Rounding in the roots and the division can push the quotient of collinear vectors just past
    // 1 or -1. The clamp keeps the cosine in its range, and so the next value within -10000…10000.
    const Extended cosine = std::clamp(dot.toExtended() / lengths, Extended{-1}, Extended{1});
    const std::int64_t tenThousandths = std::llround(cosine * 10000);
    const ExactNumber scaledDot = dot * ExactNumber::whole(10000);
    const ExactNumber written = ExactNumber::whole(tenThousandths);
    // For a = (3;4;0) and b = (1;0;0) the dot is 3 and the candidate 6000: 30000² = 6000²·25·1, so
    // "= 0,6" is exact. For (1;1;0) and (1;0;0) the candidate is 7071, and 10000² differs from
    // 7071²·2 = 99998082, so "≈" is written. Squaring loses the sign, hence the separate
    // comparison of signs.
    const bool exact =
        scaledDot.sign() == written.sign() &&
        scaledDot * scaledDot == written * written * pair.squaredLengthA * pair.squaredLengthB;
    return sentence + (exact ? " = " : " ≈ ") +
           formatReal(static_cast<double>(tenThousandths) / 10000) + ".";
}

// The sentence on one term of αa + βb vanishing: «β = 0» or «вектор b нулевой».
std::string vanishing(bool numberIsZero, std::string_view number, std::string_view vector,
                      bool first) {
    // The caller must already know that the term vanishes: when the number is not zero, the vector
    // is declared zero without a test. If both are zero, the number is named as the reason. The
    // flag for the first place only chooses the capital letter of the vector's form.
    if (numberIsZero) {
        return std::string(number) + " = 0";
    }
    return std::string(first ? "Вектор " : "вектор ") + std::string(vector) + " нулевой";
}

} // namespace

// The length line is written for a zero vector too, ending in "= 0"; the explanation is then added
// after it instead of replacing it.
ReportLines measuresLengthConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    ReportLines lines;
    lines.push_back("Длина вектора a равна |a| = " +
                    rootOfSquares(coordinateTexts(a), conclusions::squaredLength(a)) + ".");
    if (isZeroVector(a)) {
        lines.emplace_back("Вектор a нулевой: только у нулевого вектора длина равна 0, и "
                           "направления у него нет.");
    }
    return lines;
}

ReportLines angleBetweenConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    const Vector3& b = values.b;
    ReportLines lines;
    const bool aIsZero = isZeroVector(a);
    const bool bIsZero = isZeroVector(b);
    // This return must come before the pair is used: cosineSentence would divide by a zero length.
    if (aIsZero || bIsZero) {
        lines.push_back(zeroVectorAngleSentence(aIsZero, bIsZero));
        return lines;
    }
    // One pair feeds all three sentences, so the cosine, the angle and its kind rest on the same
    // decisions and cannot contradict each other.
    const Pair pair = pairOf(a, b);
    lines.push_back(cosineSentence(pair));
    lines.push_back(angleSentence("Угол между векторами a и b", conclusions::angleBetween(pair)));
    lines.push_back(angleKindSentence(pair));
    return lines;
}

// Nothing is computed beyond the zero test, since these statements hold for every non-zero vector.
ReportLines unitVectorConclusions(const SharedValues& values) {
    ReportLines lines;
    if (isZeroVector(values.a)) {
        lines.emplace_back("Вектор a нулевой: у него нет направления, и единичного вектора "
                           "вдоль a нет.");
        return lines;
    }
    lines.emplace_back("Длина вектора a/|a| равна |a|/|a| = 1: это единичный вектор (орт).");
    lines.emplace_back("Вектор a/|a| сонаправлен с вектором a: это a, умноженный на "
                       "положительное число 1/|a|.");
    lines.emplace_back("Координаты вектора a/|a| — косинусы углов между вектором a и осями Ox, "
                       "Oy, Oz (направляющие косинусы вектора a).");
    return lines;
}

ReportLines projectionConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    const Vector3& b = values.b;
    ReportLines lines;
    // The zero test of b comes first: with both vectors zero the projection is still undefined,
    // and the sentence about a zero projection would be wrong.
    if (isZeroVector(b)) {
        lines.emplace_back(
            "Вектор b нулевой: у него нет направления, проекция на него не определена.");
        return lines;
    }
    if (isZeroVector(a)) {
        lines.emplace_back("Вектор a нулевой: его проекция на любой вектор равна 0, а векторная "
                           "проекция — нулевой вектор.");
        return lines;
    }
    const Pair pair = pairOf(a, b);
    // This covers a dot that is exactly zero and one decided zero within rounding; only the
    // wording differs. Returning here keeps a tiny remainder of the dot from being printed as a
    // projection.
    if (pair.dot.isZero()) {
        lines.push_back(std::string(pair.dot.withinRounding() ? "a·b ≈ 0" : "a·b = 0") +
                        rounding(pair.dot.withinRounding()) +
                        ": векторы a и b перпендикулярны, поэтому проекция a на b равна 0, а "
                        "векторная проекция — нулевой вектор.");
        return lines;
    }
    // (a·b/|b|²)·b and a − (a·b/|b|²)·b, each coordinate a quotient of exact values over |b|².
    const ExactNumber& dot = pair.dot.exact;
    const ExactNumber& b2 = pair.squaredLengthB;
    // b is not zero at this point, so the divisor is positive.
    const Extended denominator = b2.toExtended();
    const std::array<ExactNumber, 3> bs = {ExactNumber(b.x), ExactNumber(b.y), ExactNumber(b.z)};
    const std::array<ExactNumber, 3> as = {ExactNumber(a.x), ExactNumber(a.y), ExactNumber(a.z)};
    std::array<Extended, 3> along{};
    std::array<Extended, 3> across{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The numerators are formed exactly and rounded only before the division, so the
        // subtraction for the perpendicular part loses no digits. For a = (1;2;0) and b = (1;1;0)
        // the dot is 3 and |b|² is 2: along is (1,5;1,5;0), across is (-0,5;0,5;0), and they add
        // up to a.
        along[i] = (dot * bs[i]).toExtended() / denominator;
        across[i] = (as[i] * b2 - dot * bs[i]).toExtended() / denominator;
    }
    lines.push_back(sentenceAbout(
        "Векторная проекция вектора a на вектор b равна (a·b/|b|²)·b = (" +
            writtenValue(dot.toExtended()).text + "/" + writtenValue(denominator).text + ")·b",
        "=", writtenVector(along)));
    // The projection is already written; only the perpendicular part depends on this test. When
    // collinearity was decided within rounding, across may hold small non-zero values, and
    // printing them would contradict the sentence.
    if (pair.collinear()) {
        lines.push_back("Векторы a и b коллинеарны" + rounding(pair.collinearWithinRounding()) +
                        ": вектор a равен своей векторной проекции, а его составляющая, "
                        "перпендикулярная b, — нулевой вектор.");
        return lines;
    }
    lines.push_back(
        sentenceAbout("Составляющая вектора a, перпендикулярная вектору b, равна a - (a·b/|b|²)·b",
                      "=", writtenVector(across)));
    return lines;
}

ReportLines vectorByPointsConclusions(const SharedValues& values) {
    const Vector3& a = values.pointA;
    const Vector3& b = values.pointB;
    ReportLines lines;
    // The order of the arguments matters: AB is B minus A.
    const Combination ab = differenceOf(b, a);
    // These exact differences supply the printed coordinates, while the zero decision and the
    // squared length come from the combination above.
    const std::array<ExactNumber, 3> difference = {ExactNumber(b.x) - ExactNumber(a.x),
                                                   ExactNumber(b.y) - ExactNumber(a.y),
                                                   ExactNumber(b.z) - ExactNumber(a.z)};
    // There is no early return for coinciding points, because the midpoint below exists for them
    // as well.
    if (ab.isZero) {
        lines.push_back(ab.withinRounding
                            ? "Точки A и B совпадают" + std::string(withinTheRounding) +
                                  ": AB ≈ 0, |AB| ≈ 0."
                            : "Точки A и B совпадают: AB — нулевой вектор, его "
                              "длина равна 0.");
    } else {
        lines.push_back("Длина вектора AB — расстояние между точками A и B: |AB| = " +
                        rootOfSquares(coordinateTexts(difference), ab.squaredLength) + ".");
    }
    // 0.5 is held exactly in binary, so both the sum and the halving are exact: 1 and 4 give 2,5.
    // Adding the stored doubles directly could round or overflow.
    const ExactNumber half(0.5);
    const std::array<Extended, 3> middle = {
        ((ExactNumber(a.x) + ExactNumber(b.x)) * half).toExtended(),
        ((ExactNumber(a.y) + ExactNumber(b.y)) * half).toExtended(),
        ((ExactNumber(a.z) + ExactNumber(b.z)) * half).toExtended()};
    lines.push_back(
        sentenceAbout("Середина отрезка AB — точка M = (A+B)/2", "=", writtenVector(middle)));
    return lines;
}

// Writes two independent lines: the length of the result, then its position relative to a and b.
// Both can speak of a degenerate case: with a = b, α = 1 and β = -1 the first says the vector is
// zero and the second that a and b are collinear.
ReportLines linearCombinationConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    const Vector3& b = values.b;
    const double alpha = values.alpha;
    const double beta = values.beta;
    ReportLines lines;
    const std::array<Decision, 3> combination = {
        SumOfProducts().plus({alpha, a.x}).plus({beta, b.x}).decide(),
        SumOfProducts().plus({alpha, a.y}).plus({beta, b.y}).decide(),
        SumOfProducts().plus({alpha, a.z}).plus({beta, b.z}).decide(),
    };
    const bool isZero = std::all_of(combination.begin(), combination.end(),
                                    [](const Decision& c) { return c.isZero(); });
    // May be true when the vector as a whole is not zero, so it is read only inside the zero
    // branch, where one coordinate decided within rounding makes the whole statement approximate.
    const bool withinRounding = std::any_of(combination.begin(), combination.end(),
                                            [](const Decision& c) { return c.withinRounding(); });
    if (isZero) {
        lines.push_back(withinRounding ? "Вектор αa+βb нулевой" + std::string(withinTheRounding) +
                                             ": |αa+βb| ≈ 0."
                                       : "Вектор αa+βb нулевой: его длина равна 0.");
    } else {
        const std::array<ExactNumber, 3> exact = {combination[0].exact, combination[1].exact,
                                                  combination[2].exact};
        lines.push_back("Длина вектора αa+βb равна |αa+βb| = " +
                        rootOfSquares(coordinateTexts(exact), squaredLength(exact)) + ".");
    }

    // Which of the terms αa and βb vanish, and why.
    const bool alphaIsZero = alpha == 0;
    const bool betaIsZero = beta == 0;
    // A term vanishes through its number or through its vector. The reason is kept apart in
    // alphaIsZero and betaIsZero, because the sentence names it.
    const bool aVanishes = alphaIsZero || isZeroVector(a);
    const bool bVanishes = betaIsZero || isZeroVector(b);
    // The order of this chain matters. The case of both terms comes first, so each later branch
    // with one vanishing term knows that the other has a non-zero number and a non-zero vector.
    if (aVanishes && bVanishes) {
        lines.push_back(vanishing(alphaIsZero, "α", "a", true) + " и " +
                        vanishing(betaIsZero, "β", "b", false) +
                        ", поэтому αa+βb — нулевой вектор.");
    } else if (bVanishes) {
        // α is not zero here, so failing α > 0 means α < 0.
        lines.push_back(vanishing(betaIsZero, "β", "b", true) +
                        ", поэтому αa+βb = αa: вектор коллинеарен вектору a и " +
                        (alpha > 0 ? "сонаправлен с ним, так как α > 0."
                                   : "направлен противоположно ему, так как α < 0."));
    } else if (aVanishes) {
        lines.push_back(vanishing(alphaIsZero, "α", "a", true) +
                        ", поэтому αa+βb = βb: вектор коллинеарен вектору b и " +
                        (beta > 0 ? "сонаправлен с ним, так как β > 0."
                                  : "направлен противоположно ему, так как β < 0."));
    } else if (const Pair pair = pairOf(a, b); pair.collinear()) {
        // The pair is formed only after the vanishing cases, so neither vector in it is zero.
        lines.push_back("Векторы a и b коллинеарны" + rounding(pair.collinearWithinRounding()) +
                        ", поэтому αa+βb коллинеарен им обоим.");
    } else {
        // With non-collinear vectors and both numbers non-zero, the combination cannot be zero or
        // parallel to either vector, so the sentence needs no further test.
        lines.emplace_back("Векторы a и b не коллинеарны, а α и β не равны 0, поэтому αa+βb "
                           "лежит в плоскости векторов a и b и не коллинеарен ни одному из них.");
    }
    return lines;
}

// For A = (0;0;0), B = (3;0;0), C = (0;4;0) only the z sum is non-zero: its term b.x·c.y gives 12.
// The product is (0;0;12), the parallelogram's area 12 and the triangle's 6.
ReportLines triangleAreaConclusions(const SharedValues& values) {
    const Vector3& a = values.pointA;
    const Vector3& b = values.pointB;
    const Vector3& c = values.pointC;
    // AB × AC = A×B + B×C + C×A, as the page computes it: products of the stored coordinates.
    const std::array<Decision, 3> normal = {
        SumOfProducts()
            .plus({a.y, b.z})
            .minus({a.z, b.y})
            .plus({b.y, c.z})
            .minus({b.z, c.y})
            .plus({c.y, a.z})
            .minus({c.z, a.y})
            .decide(),
        SumOfProducts()
            .plus({a.z, b.x})
            .minus({a.x, b.z})
            .plus({b.z, c.x})
            .minus({b.x, c.z})
            .plus({c.z, a.x})
            .minus({c.x, a.z})
            .decide(),
        SumOfProducts()
            .plus({a.x, b.y})
            .minus({a.y, b.x})
            .plus({b.x, c.y})
            .minus({b.y, c.x})
            .plus({c.x, a.y})
            .minus({c.y, a.x})
            .decide(),
    };
    ReportLines lines;
    // All three coordinates must be decided zero. Coinciding points end here too, since the
    // product vanishes for them.
    const bool isZero =
        std::all_of(normal.begin(), normal.end(), [](const Decision& d) { return d.isZero(); });
    if (isZero) {
        const bool withinRounding = std::any_of(
            normal.begin(), normal.end(), [](const Decision& d) { return d.withinRounding(); });
        lines.push_back(std::string(withinRounding ? "AB×AC ≈ 0" : "AB×AC = 0") +
                        rounding(withinRounding) +
                        ": точки A, B и C лежат на одной прямой, треугольник ABC вырожденный, его "
                        "площадь " +
                        (withinRounding ? "≈ 0." : "равна 0."));
        return lines;
    }
    // The coordinates decided zero count as zero, in the vector and in its length alike.
    ExactNumber squaredArea;
    std::array<Extended, 3> coordinates{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!normal[i].isZero()) {
            // The squares are added exactly, and the only root is taken later from their sum.
            squaredArea = squaredArea + normal[i].exact * normal[i].exact;
        }
        coordinates[i] = normal[i].value();
    }
    lines.push_back(sentenceAbout("Векторное произведение AB×AC", "=", writtenVector(coordinates)));
    const Written area = writtenRoot(squaredArea);
    lines.push_back(sentenceAbout("Площадь параллелограмма, построенного на векторах AB и AC,",
                                  "равна |AB×AC| =", area));
    // The half is taken from the numeric value, not from the text. Where the area has a radical,
    // the text is rebuilt to keep it: a squared area of 14 gives √14/2 followed by its value in
    // hundredths.
    Written half = writtenValue(area.value / 2);
    if (!area.radical.empty()) {
        half.text = area.radical + "/2 ≈ " + hundredthsText(half.value);
    }
    lines.push_back(sentenceAbout("Площадь треугольника ABC", "равна |AB×AC|/2 =", half));
    return lines;
}

} // namespace vectors
