/*
 * Writes the conclusions for the sum, the difference and the product by a number. Each function
 * first reduces the stored vectors to the page's coordinates, then deals with the zero results and
 * returns early, so that the sentences about length and direction are reached only for a result
 * that is not zero. Lengths come from squared lengths through writtenRoot, which keeps a whole
 * square under its root sign.
 */
#include "conclusions/coordinatewise_conclusions.h"

#include <cstdint>
#include <string>

#include "conclusions/conclusion_text.h"
#include "conclusions/vector_geometry.h"
#include "number_text/number_text.h"

namespace vectors {

namespace {

using namespace conclusions;

// The page's vector: on the plane page the stored x and y alone.
Vector3 onPage(Page page, const Vector3& v) {
    // Applied before any arithmetic, so that a stored third coordinate does not enter a length on
    // the plane page.
    return page == Page::Plane ? inPlane(v) : v;
}

} // namespace

ReportLines sumConclusions(Page page, const SharedValues& values) {
    const Vector3 a = onPage(page, values.a);
    const Vector3 b = onPage(page, values.b);
    const Combination sum = sumOf(a, b);
    ReportLines lines;
    if (sum.isZero) {
        lines.push_back(sum.withinRounding
                            ? "Вектор a+b нулевой" + std::string(withinTheRounding) + ": |a+b| ≈ 0."
                            : "Вектор a+b нулевой: его длина равна 0.");
        // Two zero vectors also sum to zero, but calling them opposite would tell the reader
        // nothing.
        if (!isZeroVector(a)) {
            lines.emplace_back("Векторы a и b противоположны: b = -a.");
        }
        return lines;
    }
    lines.push_back(sentenceAbout("Длина вектора a+b", "равна", writtenRoot(sum.squaredLength)));
    // The zero vectors are ruled out first, so collinearity is asked only of two vectors that have
    // a direction; collinear ones span no parallelogram.
    if (!isZeroVector(a) && !isZeroVector(b) && !pairOf(a, b).collinear()) {
        lines.emplace_back("По правилу параллелограмма a+b — диагональ параллелограмма, "
                           "построенного на векторах a и b, отложенных от одной точки.");
    }
    return lines;
}

ReportLines differenceConclusions(Page page, const SharedValues& values) {
    const Vector3 a = onPage(page, values.a);
    const Vector3 b = onPage(page, values.b);
    const Combination difference = differenceOf(a, b);
    ReportLines lines;
    if (difference.isZero) {
        lines.push_back(
            "Вектор a-b нулевой" +
            (difference.withinRounding ? std::string(withinTheRounding) : std::string()) +
            ": векторы a и b равны.");
        return lines;
    }
    // Past the return above the difference is not zero, so its length and the triangle rule both
    // have something to describe.
    lines.push_back(
        sentenceAbout("Длина вектора a-b", "равна", writtenRoot(difference.squaredLength)));
    lines.emplace_back("По правилу треугольника a-b — вектор из конца b в конец a, если отложить "
                       "векторы a и b от одной точки.");
    return lines;
}

ReportLines numberProductConclusions(Page page, const SharedValues& values) {
    const Vector3 a = onPage(page, values.a);
    const std::int64_t m = values.number;
    ReportLines lines;
    // Tested before the vector: when m and a are both zero, only the sentence about m is written.
    if (m == 0) {
        lines.emplace_back("Число m = 0, поэтому m·a — нулевой вектор.");
        return lines;
    }
    if (isZeroVector(a)) {
        lines.emplace_back("Вектор a нулевой, поэтому m·a — нулевой вектор.");
        return lines;
    }
    lines.emplace_back(m > 0 ? "Вектор m·a сонаправлен с вектором a, так как m > 0."
                             : "Вектор m·a направлен противоположно вектору a, так как m < 0.");
    // |m| of the 32-bit number in 64 bits: 2147483648 for the most negative one.
    const std::int64_t times = m < 0 ? -m : m;
    const std::string timesText = formatReal(static_cast<double>(times));
    const Written length = writtenRoot(squaredLength(a));
    // Multiplies the unrounded length, not its printed form: for a = (1; 1) and m = 2 the result
    // is 2.828…, written 2,83, where the printed 1,41 would give 2,82.
    const Written product = writtenValue(static_cast<Extended>(times) * length.value);
    std::string sentence = "Длина вектора m·a равна |m|·|a|";
    // With a radical the line reads «2·√2 ≈ 2,83»; a = (3; 4) and m = -2 take the last branch
    // instead, «2·5 = 10».
    if (!length.radical.empty()) {
        sentence +=
            " = " + timesText + "·" + length.radical + " ≈ " + hundredthsText(product.value);
    } else if (length.approximate || product.approximate) {
        // The factors are left out here, since an equals sign before a rounded text would claim
        // too much.
        sentence += " ≈ " + product.text;
    } else {
        sentence += " = " + timesText + "·" + length.text + " = " + product.text;
    }
    // The length may fit a double while the product does not: 100 times a length of 1e308 is
    // written as 1E310 with this remark.
    if (product.beyond) {
        sentence += ": это " + beyondTheDoubles();
    }
    lines.push_back(sentence + ".");
    return lines;
}

} // namespace vectors
