/*
 * Builds the conclusion lines for vectors with three coordinates. The sum, the difference and the
 * product with a number are delegated to functions that take the page as an argument, while the
 * scalar, vector and mixed products are worked out here. Each of these three first handles zero
 * vectors and returns early, so the later steps can divide by a length or rely on a direction. The
 * facts come from the decisions of the geometry functions, and a result decided within rounding is
 * worded as approximate.
 */
#include "conclusions/space_conclusions.h"

#include <cmath>
#include <string>

#include "conclusions/conclusion_text.h"
#include "conclusions/coordinatewise_conclusions.h"
#include "conclusions/shared_sentences.h"
#include "conclusions/vector_geometry.h"

namespace vectors {

using namespace conclusions;

ReportLines spaceSumConclusions(const SharedValues& values) {
    return sumConclusions(Page::Space, values);
}

ReportLines spaceDifferenceConclusions(const SharedValues& values) {
    return differenceConclusions(Page::Space, values);
}

ReportLines spaceNumberProductConclusions(const SharedValues& values) {
    return numberProductConclusions(Page::Space, values);
}

ReportLines spaceScalarProductConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    const Vector3& b = values.b;
    ReportLines lines;
    const bool aIsZero = isZeroVector(a);
    const bool bIsZero = isZeroVector(b);
    if (aIsZero || bIsZero) {
        lines.push_back(zeroVectorAngleSentence(aIsZero, bIsZero));
        // The projection needs only b to have a direction. With a zero and b not, it is 0; with b
        // zero it is undefined, so no line about it is added.
        if (!bIsZero) {
            lines.emplace_back("Скалярная проекция вектора a на вектор b равна 0.");
        }
        return lines;
    }
    const Pair pair = pairOf(a, b);
    lines.push_back(angleSentence("Угол между векторами a и b", angleBetween(pair)));
    lines.push_back(angleKindSentence(pair));
    // b is not zero here, so the divisor is positive. For a = (1, 2, 2) and b = (0, 3, 4), a·b =
    // 14 and |b| = 5, which gives 2.8.
    Written projection =
        writtenValue(pair.dot.value() / std::sqrt(pair.squaredLengthB.toExtended()));
    // A scalar product taken as zero only within rounding makes the projection approximate too,
    // even if the quotient itself was written as exact.
    projection.approximate = projection.approximate || pair.dot.withinRounding();
    lines.push_back(
        sentenceAbout("Скалярная проекция вектора a на вектор b", "равна a·b/|b| =", projection));
    return lines;
}

ReportLines spaceVectorProductConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    const Vector3& b = values.b;
    ReportLines lines;
    const bool aIsZero = isZeroVector(a);
    const bool bIsZero = isZeroVector(b);
    if (aIsZero || bIsZero) {
        lines.push_back(zeroVectorAngleSentence(aIsZero, bIsZero));
        lines.emplace_back("Поэтому a×b — нулевой вектор.");
        return lines;
    }
    const Pair pair = pairOf(a, b);
    if (pair.collinear()) {
        lines.push_back(pair.collinearWithinRounding()
                            ? "a×b ≈ 0" + std::string(withinTheRounding) +
                                  ": векторы a и b коллинеарны."
                            : "a×b — нулевой вектор: векторы a и b коллинеарны.");
        return lines;
    }
    lines.emplace_back("Вектор a×b перпендикулярен векторам a и b.");
    // The squares are added exactly and the root is left to writtenRoot, which therefore receives
    // the exact square of the area. For a = (1, 0, 0) and b = (0, 1, 1), a×b = (0, −1, 1), the sum
    // is 2 and the area √2.
    ExactNumber squaredArea;
    for (const Decision& coordinate : pair.cross) {
        squaredArea = squaredArea + coordinate.exact * coordinate.exact;
    }
    const Written area = writtenRoot(squaredArea);
    lines.push_back(sentenceAbout("Площадь параллелограмма, построенного на векторах a и b,",
                                  "равна |a×b| =", area));
    Written half = writtenValue(area.value / 2);
    // When the area was written with a radical, its half is built from that same radical, so the
    // two lines match: an area of √2 is followed by √2/2 and the rounded 0.71.
    if (!area.radical.empty()) {
        half.text = area.radical + "/2 ≈ " + hundredthsText(half.value);
    }
    lines.push_back(sentenceAbout("Площадь треугольника, построенного на векторах a и b,",
                                  "равна |a×b|/2 =", half));
    lines.emplace_back("Векторы a, b, a×b образуют правую тройку: координаты заданы в правой "
                       "прямоугольной системе.");
    return lines;
}

ReportLines mixedProductConclusions(const SharedValues& values) {
    const Vector3& a = values.a;
    const Vector3& b = values.b;
    const Vector3& c = values.c;
    ReportLines lines;
    // The first zero vector found settles the answer, so one sentence is returned and it names
    // that vector alone, even if others are zero as well.
    for (auto [vector, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}}) {
        if (isZeroVector(*vector)) {
            lines.push_back(std::string("Вектор ") + name +
                            " нулевой, поэтому (a, b, c) = 0 и векторы a, b, c компланарны.");
            return lines;
        }
    }
    const Decision product = mixedProduct(a, b, c);
    if (product.isZero()) {
        lines.push_back(product.withinRounding()
                            ? "(a, b, c) ≈ 0" + std::string(withinTheRounding) +
                                  ": векторы a, b, c компланарны."
                            : "(a, b, c) = 0: векторы a, b, c компланарны.");
        return lines;
    }
    // Volumes take the absolute value, and the sign is used only for the orientation below. The
    // rows (1, 0, 0), (0, 2, 0), (0, 0, 3) give 6: volumes 6 and 1, and a right triple.
    const Extended volume = std::fabs(product.value());
    lines.push_back(sentenceAbout("Объём параллелепипеда, построенного на векторах a, b, c,",
                                  "равен |(a, b, c)| =", writtenValue(volume)));
    lines.push_back(sentenceAbout("Объём тетраэдра, построенного на векторах a, b, c,",
                                  "равен |(a, b, c)|/6 =", writtenValue(volume / 6)));
    lines.emplace_back(product.sign() > 0 ? "(a, b, c) > 0: тройка a, b, c правая."
                                          : "(a, b, c) < 0: тройка a, b, c левая.");
    return lines;
}

} // namespace vectors
