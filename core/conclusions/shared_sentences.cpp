/*
 * Words the decisions already taken on a pair of vectors as finished sentences about the angle
 * between them. The functions read the verdicts held in Angle and Pair and do no geometry of their
 * own, apart from rounding degrees to hundredths to choose a wording.
 */
#include "conclusions/shared_sentences.h"

#include <cmath>

#include "conclusions/conclusion_text.h"

namespace vectors::conclusions {

std::string zeroVectorAngleSentence(bool aIsZero, bool bIsZero) {
    if (aIsZero && bIsZero) {
        return "Векторы a и b нулевые: угол между ними не определён.";
    }
    return std::string("Вектор ") + (aIsZero ? "a" : "b") +
           " нулевой: угол между векторами a и b не определён.";
}

std::string angleSentence(std::string_view subject, const Angle& angle) {
    std::string sentence(subject);
    // The angle counted in hundredths of a degree: 0.004° gives 0 and 179.996° gives 18000. For a
    // pair not decided collinear, "≈ 0°" or "≈ 180°" would read as collinear, so such an angle
    // gets a strict bound instead.
    const Extended hundredths = std::round(angle.degrees * 100);
    if (angle.exact) {
        sentence += " равен " + angleText(angle.degrees);
    } else if (!angle.withinRounding && hundredths == 0) {
        sentence += " меньше " + angleText(0.01L);
    } else if (!angle.withinRounding && hundredths == 18000) {
        sentence += " больше " + angleText(179.99L);
    } else {
        sentence += " ≈ " + angleText(angle.degrees);
    }
    return sentence + ".";
}

std::string angleKindSentence(const Pair& pair) {
    const std::string rounding = pair.dot.withinRounding() || pair.collinearWithinRounding()
                                     ? std::string(withinTheRounding)
                                     : std::string();
    if (pair.dot.isZero()) {
        return std::string(pair.dot.withinRounding() ? "a·b ≈ 0" : "a·b = 0") + rounding +
               ": векторы a и b перпендикулярны, угол прямой.";
    }
    const std::string crossIsZero = pair.collinearWithinRounding() ? "a×b ≈ 0" : "a×b = 0";
    // a·b is not zero past the check above, so its sign alone tells vectors of the same direction
    // from opposite ones.
    if (pair.collinear()) {
        return pair.dot.sign() > 0
                   ? "Векторы a и b сонаправлены" + rounding + ": " + crossIsZero + " и a·b > 0."
                   : "Векторы a и b противоположно направлены" + rounding + ": " + crossIsZero +
                         " и a·b < 0.";
    }
    return pair.dot.sign() > 0 ? "a·b > 0: угол между векторами a и b острый."
                               : "a·b < 0: угол между векторами a и b тупой.";
}

} // namespace vectors::conclusions
