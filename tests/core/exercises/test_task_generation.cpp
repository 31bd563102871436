// The generated tasks against an oracle that reads nothing but the wording: it takes the numbers
// from the text the student sees, works the answer out in GMP's rationals (roots to 256 bits,
// angles in quadruple precision), and answers through the checker — its answer must be right
// and a nearby one wrong, for every kind and level over many seeds. Beside it: the page's own
// result agrees, the worked solutions are the pages' reports with their pictures, the numbers
// keep to their level, level 3 gives its special cases, and the questions are answered «да»
// about half of the time.

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "exercises/answer_check.h"
#include "exercises/task_solution.h"
#include "exercises/tasks.h"
#include "number_text/number_text.h"
#include "pages/page_description.h"

namespace vectors::exercises {
namespace {

using Quad = __float128;
using Coordinates = std::vector<mpq_class>;

// Returned as a rational so it can multiply a fraction directly; decimal() turns it back into an
// integer for a denominator. Exponent 0 gives 1, so whole numbers need no case of their own.
mpq_class power10(unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return mpq_class(power);
}

// A number as the wording writes it, with the current separator.
mpq_class decimal(std::string text) {
    // The sign is taken off first and put back at the end, so the digits in between are handled as
    // a plain non-negative number.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.erase(0, 1);
    }
    const std::size_t separator = text.find(decimalSeparator());
    // Without a separator the whole text is the integer part and the fraction stays empty, which
    // makes the denominator 10^0 = 1.
    std::string whole = text;
    std::string fraction;
    if (separator != std::string::npos) {
        whole = text.substr(0, separator);
        fraction = text.substr(separator + 1);
    }
    // The digits on both sides are joined and divided by a power of ten: "1,5" becomes 15/10. Base
    // 10 must be named, because GMP's default reads a leading zero as octal, and "0,8" joins to
    // "08", which is no octal number. Text that is not a number makes mpz_class throw.
    mpq_class value(mpz_class(whole + fraction, 10), mpz_class(power10(fraction.size())));
    // GMP's rational arithmetic and comparisons expect lowest terms, and a fraction built from two
    // integers is not reduced by itself: 15/10 must become 3/2.
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

// Splits at semicolons, since a comma may be the decimal separator inside a coordinate: "2;-1,5;3"
// gives 2, -3/2 and 3. The number of parts sets the dimension, two or three, that the later
// arithmetic works in.
Coordinates coordinatesOf(const std::string& list) {
    Coordinates coordinates;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = list.find(';', start);
        // For the last part end is npos, and the huge count end - start is cut by substr to the
        // rest of the string.
        coordinates.push_back(decimal(list.substr(start, end - start)));
        if (end == std::string::npos) {
            return coordinates;
        }
        start = end + 1;
    }
}

// A coefficient before a vector's name in the wording: «», «-», «0·», «3», «-1,5».
mpq_class coefficient(const std::string& text) {
    // An unwritten coefficient means one, and a lone minus means minus one; neither is a number
    // decimal() could read.
    if (text.empty()) {
        return 1;
    }
    if (text == "-") {
        return -1;
    }
    // A zero coefficient is written with a multiplication dot, which decimal() would refuse, so it
    // is matched as a whole string.
    if (text == "0·") {
        return 0;
    }
    return decimal(text);
}

// What the wording gives.
struct Given {
    // Vectors and points share one map, told apart by the case of the letter.
    std::map<std::string, Coordinates> vectors; // "a", "b", "c", "A", "B", "C"
    // What the wording does not mention stays zero, so a kind may read only the fields its own
    // wording fills.
    mpq_class lengthA, lengthB, m, alpha, beta;
    long angle = 0;
};

// Runs every pattern over the text without knowing the kind, and the oracle picks what it needs.
// The patterns are static because building a std::regex is slow and this runs for thousands of
// tasks.
Given read(const std::string& wording) {
    Given given;
    // Either separator is accepted here; decimal() then splits at the current one.
    static const std::string number = "-?[0-9]+(?:[.,][0-9]+)?";
    // Group 1 is the name of a vector, as in "a = (1;2)", group 2 the name of a point, as in
    // "A(1;2)", and group 3 the list between the parentheses.
    static const std::regex vector("(?:([abc]) = |([ABC]))\\(([^)]*)\\)");
    static const std::regex lengths("\\|a\\| = (" + number + "), \\|b\\| = (" + number +
                                    "), а угол между векторами a и b равен ([0-9]+)°");
    // The empty alternative also matches a sentence that ends in «вектора a.» with no number,
    // which gives m = 1. That does no harm, as the oracle reads m for the products by a number
    // alone. The end anchor keeps a combination of a and b from matching.
    static const std::regex multiple("вектора ((?:" + number + ")|-|0·|)a\\.$");
    // The sign between the terms is a group of its own, so the coefficient of b is written without
    // one. For "0·" the number alternative first takes the "0", fails at the dot, and the match
    // goes back to the "0·" alternative.
    static const std::regex combination("вектора ((?:" + number + ")|-|0·|)a ([+-]) ((?:" + number +
                                        ")|0·|)b\\.$");
    for (auto it = std::sregex_iterator(wording.begin(), wording.end(), vector);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        given.vectors[name] = coordinatesOf((*it)[3].str());
    }
    std::smatch match;
    if (std::regex_search(wording, match, lengths)) {
        given.lengthA = decimal(match[1].str());
        given.lengthB = decimal(match[2].str());
        given.angle = std::stol(match[3].str());
    }
    if (std::regex_search(wording, match, multiple)) {
        given.m = coefficient(match[1].str());
    }
    if (std::regex_search(wording, match, combination)) {
        given.alpha = coefficient(match[1].str());
        given.beta = coefficient(match[3].str());
        // «2a - 3b» gives groups "2", "-" and "3", so beta is read as 3 and negated here to -3.
        if (match[2].str() == "-") {
            given.beta = -given.beta;
        }
    }
    return given;
}

// The oracle's answer: a value per field, each a fraction or the signed root of one, or an
// angle; or a choice.
struct Value {
    mpq_class fraction;          // the value, or the square of a root
    int rootSign = 0;            // 0: a fraction; ±1: rootSign·√fraction
    std::optional<Quad> degrees; // an angle
};

struct Answer {
    std::vector<Value> values;
    // The index among the options the page offers: 0 for «да» or «правая», 1 for «нет» or «левая».
    // When it is set, values stays empty.
    std::optional<std::size_t> choice;
};

Value fraction(const mpq_class& q) {
    return {q, 0, std::nullopt};
}

// Takes the square of the value, not the value, so irrational lengths stay exact: √2 is kept as
// sign 1 and square 2.
Value root(int sign, const mpq_class& square) {
    return {square, sign, std::nullopt};
}

// The first argument sets the dimension, and the second must have at least as many coordinates.
// For the vector from A to B the end point comes first.
Coordinates minus(const Coordinates& l, const Coordinates& r) {
    Coordinates d;
    for (std::size_t i = 0; i < l.size(); ++i) {
        d.push_back(l[i] - r[i]);
    }
    return d;
}

// Works in the plane and in space alike, and exactly, so the oracle may compare the result with
// zero without a tolerance.
mpq_class dotOf(const Coordinates& l, const Coordinates& r) {
    mpq_class sum = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        sum += l[i] * r[i];
    }
    return sum;
}

// Reads the third coordinate of both vectors, so it is for kinds given in space.
Coordinates crossOf(const Coordinates& l, const Coordinates& r) {
    return {l[1] * r[2] - l[2] * r[1], l[2] * r[0] - l[0] * r[2], l[0] * r[1] - l[1] * r[0]};
}

Quad quad(const mpq_class& q) {
    // Through 40 significant digits: far beyond what the rounding to hundredths needs.
    mpf_class f(q, 256);
    // get_str returns bare digits and puts the place of the point in exponent, the value being
    // 0.digits times ten to that power: 3/2 gives "15" and 1, written as "0.15e1". Zero gives an
    // empty string, and a minus sign comes before the digits, so both need a branch of their own.
    mp_exp_t exponent = 0;
    const std::string digits = f.get_str(exponent, 10, 40);
    const std::string text = digits.empty() ? "0"
                             : digits.front() == '-'
                                 ? "-0." + digits.substr(1) + "e" + std::to_string(exponent)
                                 : "0." + digits + "e" + std::to_string(exponent);
    // The value goes through text because GMP has no conversion to __float128, and going through
    // double would keep only about 16 digits.
    return strtoflt128(text.c_str(), nullptr);
}

Quad pi() {
    // Worked out in quadruple precision, as a double constant would spoil the angles after about
    // 16 digits.
    static const Quad value = acosq(static_cast<Quad>(-1));
    return value;
}

// The angle is atan2(|a×b|, a·b), which lies between 0 and 180 degrees and stays accurate near
// both ends, where an arccosine loses digits. For (1;0;0) and (1;1;0) both arguments are 1, which
// gives 45. Both products are exact, so rounding enters only at the conversion to Quad.
Value angleOf(const Coordinates& l, const Coordinates& r) {
    const mpq_class d = dotOf(l, r);
    const mpq_class c = dotOf(crossOf(l, r), crossOf(l, r));
    return {0, 0, atan2q(sqrtq(quad(c)), quad(d)) * 180 / pi()};
}

// Zero counts as positive on purpose: the result becomes a rootSign, where 0 would mark the value
// as a plain fraction instead of a root.
int signOf(const mpq_class& q) {
    return sgn(q) < 0 ? -1 : 1;
}

// What the kind asks, from the given numbers only.
Answer oracle(TaskKind kind, const Given& g) {
    // at() throws if the wording named no such vector, so a wording that was not understood fails
    // the test instead of being computed with blanks.
    auto vector = [&g](const char* name) { return g.vectors.at(name); };
    Answer answer;
    auto coordinates = [&answer](const Coordinates& v) {
        for (const mpq_class& x : v) {
            answer.values.push_back(fraction(x));
        }
    };
    auto number = [&answer](Value v) { answer.values.push_back(std::move(v)); };
    switch (kind) {
    case TaskKind::SpaceSum:
    case TaskKind::PlaneSum: {
        const Coordinates a = vector("a");
        const Coordinates b = vector("b");
        Coordinates s;
        for (std::size_t i = 0; i < a.size(); ++i) {
            s.push_back(a[i] + b[i]);
        }
        coordinates(s);
        break;
    }
    case TaskKind::SpaceDifference:
    case TaskKind::PlaneDifference:
        coordinates(minus(vector("a"), vector("b")));
        break;
    // m comes from the wording through coefficient(), so 0, 1 and -1 arrive here as ordinary
    // numbers.
    case TaskKind::SpaceNumberProduct:
    case TaskKind::PlaneNumberProduct: {
        Coordinates p = vector("a");
        for (mpq_class& x : p) {
            x *= g.m;
        }
        coordinates(p);
        break;
    }
    case TaskKind::SpaceScalarProduct:
        number(fraction(dotOf(vector("a"), vector("b"))));
        break;
    case TaskKind::SpaceVectorProduct:
        coordinates(crossOf(vector("a"), vector("b")));
        break;
    case TaskKind::SpaceMixedProduct:
        number(fraction(dotOf(crossOf(vector("a"), vector("b")), vector("c"))));
        break;
    // These two give lengths and an angle instead of coordinates. The cosines are irrational for
    // some angles but their squares are not, so the squared result is kept exact and the sign is
    // carried apart.
    case TaskKind::PlaneScalarProduct:
    case TaskKind::PlaneVectorProduct: {
        // cos² and sin² of the textbook's angles, by the triangles of 30°, 45° and 60°.
        static const std::map<long, std::pair<mpq_class, int>> cosines = {
            {0, {1, 1}},
            {30, {mpq_class(3, 4), 1}},
            {45, {mpq_class(1, 2), 1}},
            {60, {mpq_class(1, 4), 1}},
            {90, {0, 1}},
            {120, {mpq_class(1, 4), -1}},
            {135, {mpq_class(1, 2), -1}},
            {150, {mpq_class(3, 4), -1}},
            {180, {1, -1}}};
        // An angle missing from the table makes at() throw, so a new angle in the generator must
        // be added here too.
        const auto [cosSquared, cosSign] = cosines.at(g.angle);
        const mpq_class lengths = g.lengthA * g.lengthB;
        if (kind == TaskKind::PlaneScalarProduct) {
            // For lengths 5 and 4 at 120° the square is 400 · 1/4 = 100 with sign -1, which means
            // -10.
            number(root(cosSign, lengths * lengths * cosSquared));
        } else {
            // The sine is never negative from 0° to 180°, so the sign is always 1. For lengths 5
            // and 4 at 30° the square is 400 · (1 - 3/4) = 100, which means 10.
            number(root(1, lengths * lengths * (1 - cosSquared)));
        }
        break;
    }
    case TaskKind::PlaneLength:
    case TaskKind::SpaceLength:
        number(root(1, dotOf(vector("a"), vector("a"))));
        break;
    case TaskKind::Angle:
        number(angleOf(vector("a"), vector("b")));
        break;
    case TaskKind::Perpendicular:
        // The test is exact, and a zero vector counts as perpendicular to every vector.
        answer.choice = dotOf(vector("a"), vector("b")) == 0 ? 0 : 1;
        break;
    case TaskKind::Collinear: {
        const Coordinates c = crossOf(vector("a"), vector("b"));
        // A sum of squares is zero just when each coordinate of a×b is, so one comparison covers
        // all three. A zero vector counts as collinear.
        answer.choice = dotOf(c, c) == 0 ? 0 : 1;
        break;
    }
    case TaskKind::Coplanar:
        answer.choice = dotOf(crossOf(vector("a"), vector("b")), vector("c")) == 0 ? 0 : 1;
        break;
    case TaskKind::Handedness:
        // A positive mixed product means a right-handed triple, which is option 0.
        answer.choice = dotOf(crossOf(vector("a"), vector("b")), vector("c")) > 0 ? 0 : 1;
        break;
    case TaskKind::ParallelogramArea:
    case TaskKind::TriangleArea: {
        const Coordinates c = crossOf(vector("a"), vector("b"));
        // The triangle is half of the parallelogram, and halving a root means dividing its square
        // by 4: with a squared cross product of 36 the areas are √36 = 6 and √9 = 3.
        number(root(1, dotOf(c, c) / (kind == TaskKind::TriangleArea ? 4 : 1)));
        break;
    }
    case TaskKind::ParallelepipedVolume:
    case TaskKind::TetrahedronVolume: {
        // The mixed product is negative for a left-handed triple, while a volume is not.
        const mpq_class volume = abs(dotOf(crossOf(vector("a"), vector("b")), vector("c")));
        // The tetrahedron on three vectors is a sixth of their parallelepiped. The explicit
        // mpq_class is there because GMP's division yields an expression type, and both branches
        // must have one type.
        number(fraction(kind == TaskKind::TetrahedronVolume ? mpq_class(volume / 6) : volume));
        break;
    }
    case TaskKind::UnitVector: {
        const Coordinates a = vector("a");
        const mpq_class lengthSquared = dotOf(a, a);
        for (const mpq_class& x : a) {
            // Each coordinate x/|a| is kept as the signed root of x²/|a|², since |a| itself may be
            // irrational. For (3;4;0) the first is √(9/25) = 3/5. Squaring loses the sign of x, so
            // signOf() brings it back. The vector must not be zero, as GMP stops on a division by
            // zero.
            number(root(signOf(x), x * x / lengthSquared));
        }
        break;
    }
    case TaskKind::Projection: {
        const mpq_class d = dotOf(vector("a"), vector("b"));
        // The projection of a on b is a·b/|b|, again as a signed root: with a·b = -6 and |b|² = 9
        // it is -√(36/9) = -2. b must not be zero.
        number(root(signOf(d), d * d / dotOf(vector("b"), vector("b"))));
        break;
    }
    case TaskKind::PointsVector:
        coordinates(minus(vector("B"), vector("A")));
        break;
    case TaskKind::PointsDistance: {
        const Coordinates ab = minus(vector("B"), vector("A"));
        number(root(1, dotOf(ab, ab)));
        break;
    }
    case TaskKind::LinearCombination: {
        const Coordinates a = vector("a");
        const Coordinates b = vector("b");
        Coordinates r;
        for (std::size_t i = 0; i < a.size(); ++i) {
            r.push_back(g.alpha * a[i] + g.beta * b[i]);
        }
        coordinates(r);
        break;
    }
    case TaskKind::TriangleByVertices: {
        // Two sides from the same vertex A span the triangle, so its area is half the length of
        // their vector product.
        const Coordinates c =
            crossOf(minus(vector("B"), vector("A")), minus(vector("C"), vector("A")));
        number(root(1, dotOf(c, c) / 4));
        break;
    }
    }
    return answer;
}

// A root whose square is the square of a fraction is that fraction.
std::optional<mpq_class> exactly(const Value& v) {
    if (v.degrees) {
        // The angles of whole degrees, which the oracle knows only approximately.
        const Quad nearest = roundq(*v.degrees);
        // Quadruple precision carries about 34 digits, so the error of a computed angle lies far
        // below 1e-20, while that margin is still too narrow for an angle merely close to a whole
        // degree.
        if (fabsq(*v.degrees - nearest) < 1e-20 &&
            (static_cast<long>(nearest) % 15 == 0 || static_cast<long>(nearest) % 45 == 0)) {
            return mpq_class(static_cast<long>(nearest));
        }
        return std::nullopt;
    }
    if (v.rootSign == 0) {
        return v.fraction;
    }
    mpz_class n = v.fraction.get_num();
    mpz_class d = v.fraction.get_den();
    // The fraction is in lowest terms, so it is a square just when its numerator and denominator
    // both are: 9/4 gives 3/2, while 1/2 gives nothing.
    if (!mpz_perfect_square_p(n.get_mpz_t()) || !mpz_perfect_square_p(d.get_mpz_t())) {
        return std::nullopt;
    }
    mpz_sqrt(n.get_mpz_t(), n.get_mpz_t());
    mpz_sqrt(d.get_mpz_t(), d.get_mpz_t());
    mpq_class q(n, d);
    q.canonicalize();
    return v.rootSign < 0 ? mpq_class(-q) : q;
}

// The number of decimals of a fraction that is a finite decimal.
std::optional<unsigned long> decimalsOf(const mpq_class& q) {
    // Finds the smallest power of ten that makes the fraction whole: 3/4 needs 2 decimals, a whole
    // number 0. A fraction such as 1/3 never becomes whole, so the search stops at 18 and returns
    // nothing.
    for (unsigned long decimals = 0; decimals <= 18; ++decimals) {
        if (mpq_class(q * power10(decimals)).get_den() == 1) {
            return decimals;
        }
    }
    return std::nullopt;
}

std::string withSeparator(std::string text) {
    std::replace(text.begin(), text.end(), '.', decimalSeparator());
    return text;
}

// A finite decimal written out in full.
std::string exactText(const mpq_class& q, unsigned long decimals) {
    // decimals must be at least what decimalsOf() gives; otherwise the product keeps a
    // denominator, and taking the numerator alone would yield another number.
    const mpz_class scaled = mpq_class(q * power10(decimals)).get_num();
    std::string digits = mpz_class(abs(scaled)).get_str();
    if (decimals > 0) {
        if (digits.size() <= decimals) {
            // Zeros are added until one digit is left before the point. For -1/20 with 2 decimals,
            // scaled is -5, "5" is padded to "005", and the result is "-0,05".
            digits.insert(0, decimals + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - decimals, ".");
    }
    return withSeparator((sgn(scaled) < 0 ? "-" : "") + digits);
}

// The value as a Quad, to 256 bits for a root.
Quad approximate(const Value& v) {
    if (v.degrees) {
        return *v.degrees;
    }
    if (v.rootSign == 0) {
        return quad(v.fraction);
    }
    // The root is taken at 256 bits before the rounding to Quad, so the rounding to hundredths
    // works on a value accurate well beyond its need. The sign is applied after, as the square has
    // lost it.
    mpf_class f(v.fraction, 256);
    f = sqrt(f);
    mp_exp_t exponent = 0;
    const std::string digits = f.get_str(exponent, 10, 40);
    const std::string text = digits.empty() ? "0" : "0." + digits + "e" + std::to_string(exponent);
    const Quad magnitude = strtoflt128(text.c_str(), nullptr);
    return v.rootSign < 0 ? -magnitude : magnitude;
}

std::string quadText(Quad value, int decimals) {
    char buffer[80];
    quadmath_snprintf(buffer, sizeof buffer, "%.*Qf", decimals, value);
    std::string text = buffer;
    // A small negative value such as -0.001 prints as "-0.00", and an answer is written without a
    // sign on zero. The comparison fits two decimals, which is what the callers here ask for.
    if (text == "-0.00") {
        text = "0.00";
    }
    return withSeparator(text);
}

// The most decimals an answer may have and still be asked for exactly. An answer that needs more
// is asked for rounded to hundredths.
int exactDecimalsOf(Level level) {
    return level == Level::Tenths ? 3 : 2;
}

// The wording is written, and the oracle reads it, with a comma. The separator is a setting that
// outlives the test, so TearDown puts the period back for whatever runs next.
class TaskGenerationTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(','); }
    void TearDown() override { setDecimalSeparator('.'); }
};

// Counted for each pair of kind and level, not for a kind in total.
constexpr int seedsPerKind = 150;

// Goes into the failure messages: with the wording at hand, a failing task can be worked out by
// hand.
std::string describe(const Task& task) {
    return std::string(taskKindName(task.kind)) + ", level " +
           std::to_string(levelNumber(task.level)) + ": " + taskWording(task);
}

TEST_F(TaskGenerationTest, AnswersAgreeWithAnOracleReadingTheWording) {
    for (TaskKind kind : allTaskKinds()) {
        for (Level level : allLevels) {
            for (int seed = 1; seed <= seedsPerKind; ++seed) {
                // The factor is larger than the number of kinds, so no two pairs of seed and kind
                // share a starting state: seed 1 with kind 2 starts from 7921. The level is not
                // mixed in, so the levels of one kind start from the same states.
                ExerciseRandom random(static_cast<std::uint64_t>(seed) * 7919 +
                                      static_cast<std::uint64_t>(kind));
                const Task task = generateTask(kind, level, random);
                const std::string wording = taskWording(task);
                const Answer expected = oracle(kind, read(wording));
                if (expected.choice) {
                    // A question has two options, so 1 - choice is the other one. Both are tried,
                    // since a checker that accepted everything would pass the first check alone.
                    ASSERT_EQ(checkChoice(task, *expected.choice).verdict, Verdict::Right)
                        << describe(task);
                    ASSERT_EQ(checkChoice(task, 1 - *expected.choice).verdict, Verdict::Wrong)
                        << describe(task);
                    continue;
                }
                ASSERT_EQ(expected.values.size(), answerFieldCount(task)) << describe(task);
                // Exact where every value is a decimal of at most the level's digits.
                bool exact = true;
                for (const Value& v : expected.values) {
                    const std::optional<mpq_class> q = exactly(v);
                    const std::optional<unsigned long> decimals = q ? decimalsOf(*q) : std::nullopt;
                    // One value that is not a short decimal makes the whole answer a rounded one.
                    // The order of the conditions matters: decimals is tested before it is read.
                    exact = exact && decimals &&
                            *decimals <= static_cast<unsigned long>(exactDecimalsOf(level));
                }
                // The wording must ask for rounding exactly when some value needs it, so the check
                // fails both on a missing request and on a needless one.
                ASSERT_EQ(wording.find("с точностью до 0,01") == std::string::npos, exact)
                    << describe(task);
                std::vector<std::string> right;
                std::vector<std::string> wrong;
                for (const Value& v : expected.values) {
                    if (exact) {
                        const mpq_class q = *exactly(v);
                        right.push_back(exactText(q, *decimalsOf(q)));
                        // A thousandth more is still wrong for an exact answer: 2,5 becomes 2,501.
                        // The sum has at most 3 decimals, because an exact value has at most 3
                        // itself, which is what exactText() requires.
                        wrong.push_back(exactText(q + mpq_class(1, 1000), 3));
                    } else {
                        const Quad value = approximate(v);
                        right.push_back(quadText(value, 2));
                        // The shift is made before the rounding and is a whole number of
                        // hundredths, so √2 is answered "1,41" and its wrong neighbour "1,43".
                        wrong.push_back(quadText(value + static_cast<Quad>(2) / 100, 2));
                    }
                }
                const CheckResult rightResult = checkAnswer(task, right);
                ASSERT_EQ(rightResult.verdict, Verdict::Right)
                    << describe(task) << " answered " << right.front();
                // One field is spoiled at a time and the others stay right, which shows that a
                // single wrong coordinate fails the answer and that the checker points at that
                // coordinate.
                for (std::size_t i = 0; i < right.size(); ++i) {
                    std::vector<std::string> oneWrong = right;
                    oneWrong[i] = wrong[i];
                    const CheckResult result = checkAnswer(task, oneWrong);
                    ASSERT_EQ(result.verdict, Verdict::Wrong)
                        << describe(task) << " answered " << oneWrong[i];
                    ASSERT_FALSE(result.fieldsRight[i]);
                }
                // The text shown as the right answer must match too: the plain number when it is
                // exact, with a degree sign for an angle, and otherwise the rounded number after
                // "≈".
                if (exact && task.answer.form == AnswerForm::Number) {
                    const std::string angle = kind == TaskKind::Angle ? "°" : "";
                    ASSERT_EQ(rightAnswerText(task), right.front() + angle) << describe(task);
                } else if (!exact && task.answer.form == AnswerForm::Number) {
                    ASSERT_NE(rightAnswerText(task).find("≈ " + right.front()), std::string::npos)
                        << describe(task) << " " << rightAnswerText(task);
                }
            }
        }
    }
}

// The page that solves a task of an operation computes the same result: its own result text,
// read back, lies within 1e-12 of the exact answer.
TEST_F(TaskGenerationTest, ThePageComputesTheSameResult) {
    for (TaskKind kind : allTaskKinds()) {
        // The answer to these is a choice, so there are no values to compare with the page's
        // number.
        if (answerForm(kind) == AnswerForm::YesNo || answerForm(kind) == AnswerForm::Handedness) {
            continue;
        }
        for (Level level : allLevels) {
            for (int seed = 1; seed <= seedsPerKind; ++seed) {
                ExerciseRandom random(static_cast<std::uint64_t>(seed) * 104729 +
                                      static_cast<std::uint64_t>(kind));
                const Task task = generateTask(kind, level, random);
                const TaskSolution solution = solveTask(task);
                const Answer expected = oracle(kind, read(taskWording(task)));
                std::string text = solution.pageResultText;
                // The results that are not the answer itself: a×b for the areas, (a, b, c) for
                // the volumes, AB for its length.
                const bool ownResult =
                    kind != TaskKind::ParallelogramArea && kind != TaskKind::TriangleArea &&
                    kind != TaskKind::ParallelepipedVolume && kind != TaskKind::TetrahedronVolume &&
                    kind != TaskKind::PointsDistance;
                if (!ownResult) {
                    continue;
                }
                if (text.front() == '(') {
                    // Vector results come as "(2;-1,5;3)", and the parentheses must go before the
                    // split, or the first and last parts would not parse as numbers.
                    text = text.substr(1, text.size() - 2);
                }
                std::vector<std::string> parts;
                for (std::size_t start = 0;;) {
                    const std::size_t end = text.find(';', start);
                    parts.push_back(text.substr(start, end - start));
                    if (end == std::string::npos) {
                        break;
                    }
                    start = end + 1;
                }
                ASSERT_EQ(parts.size(), expected.values.size()) << describe(task);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    const Quad page = parseReal(parts[i]);
                    const Quad exact = approximate(expected.values[i]);
                    // The tolerance is relative for values above 1 and absolute below it, so an
                    // exact zero can be compared as well.
                    ASSERT_LT(fabsq(page - exact), 1e-12 * std::max<Quad>(1, fabsq(exact)))
                        << describe(task) << " page " << solution.pageResultText;
                }
            }
        }
    }
}

// The picture each kind must show. Kinds that ask different things about one operation share it:
// both areas and the collinearity question show the vector product. There is no default label, so
// a compiler's switch warning can point at a new kind; left out here, it would be expected to show
// the triangle.
PictureOperation pictureOf(TaskKind kind) {
    switch (kind) {
    case TaskKind::SpaceSum:
    case TaskKind::PlaneSum:
        return PictureOperation::Sum;
    case TaskKind::SpaceDifference:
    case TaskKind::PlaneDifference:
        return PictureOperation::Difference;
    case TaskKind::SpaceNumberProduct:
    case TaskKind::PlaneNumberProduct:
        return PictureOperation::NumberProduct;
    case TaskKind::SpaceScalarProduct:
    case TaskKind::PlaneScalarProduct:
    case TaskKind::Perpendicular:
        return PictureOperation::ScalarProduct;
    case TaskKind::SpaceVectorProduct:
    case TaskKind::PlaneVectorProduct:
    case TaskKind::Collinear:
    case TaskKind::ParallelogramArea:
    case TaskKind::TriangleArea:
        return PictureOperation::VectorProduct;
    case TaskKind::SpaceMixedProduct:
    case TaskKind::Coplanar:
    case TaskKind::Handedness:
    case TaskKind::ParallelepipedVolume:
    case TaskKind::TetrahedronVolume:
        return PictureOperation::MixedProduct;
    case TaskKind::PlaneLength:
    case TaskKind::SpaceLength:
        return PictureOperation::Length;
    case TaskKind::Angle:
        return PictureOperation::Angle;
    case TaskKind::UnitVector:
        return PictureOperation::UnitVector;
    case TaskKind::Projection:
        return PictureOperation::Projection;
    case TaskKind::PointsVector:
    case TaskKind::PointsDistance:
        return PictureOperation::PointsVector;
    case TaskKind::LinearCombination:
        return PictureOperation::LinearCombination;
    case TaskKind::TriangleByVertices:
        break;
    }
    return PictureOperation::TriangleArea;
}

// Both operands are held exactly and the quotient is rounded once, so 15 gives the double nearest
// to 1,5. The tests below compare with plain equality and rely on this.
double asDouble(Tenths tenths) {
    return static_cast<double>(tenths) / 10;
}

// The worked solution is the solving page's report over the task's numbers, its result line
// the exact result where that is a finite decimal, its picture the snapshot of the calculation.
TEST_F(TaskGenerationTest, SolutionsAreThePagesReports) {
    for (TaskKind kind : allTaskKinds()) {
        for (Level level : allLevels) {
            for (int seed = 1; seed <= 40; ++seed) {
                ExerciseRandom random(static_cast<std::uint64_t>(seed) * 31 +
                                      static_cast<std::uint64_t>(kind));
                const Task task = generateTask(kind, level, random);
                const TaskSolution solution = solveTask(task);
                const auto [page, operation] = solvingCalculation(kind);
                ASSERT_EQ(solution.calculation, solvingCalculation(kind));
                // The report of a calculation on the page's own record, from the same texts.
                SharedValues values;
                // calculate() has to run before buildReport() below, which is given the same
                // record. std::get throws when the calculation returned something other than a
                // text, so a refused input fails the test.
                ASSERT_EQ(
                    std::get<std::string>(calculate(page, operation, solution.fields, values)),
                    solution.pageResultText);
                ASSERT_EQ(solution.lines, buildReport(page, operation, values, solution.resultText))
                    << describe(task);
                // The exact text is preferred, and the page's own text stands in when the task has
                // no exact one.
                ASSERT_EQ(solution.resultText,
                          exactResultText(task).value_or(solution.pageResultText));
                // The second line of the report is the result line, with the result between
                // braces; at() fails the test if the report is shorter.
                ASSERT_NE(solution.lines.at(1).find("{" + solution.resultText + "}"),
                          std::string::npos)
                    << describe(task);
                ASSERT_EQ(solution.picture.operation, pictureOf(kind)) << describe(task);
                if (page != Page::Plane) {
                    // The two operations given by points keep their input in pointA, the others in
                    // a, and the picture is split the same way. The first vector or point stands
                    // for the whole picture.
                    const TenthsVector& a = operation == Operation::VectorByPoints ||
                                                    operation == Operation::TriangleArea
                                                ? task.data.pointA
                                                : task.data.a;
                    const Vector3& pictured = operation == Operation::VectorByPoints ||
                                                      operation == Operation::TriangleArea
                                                  ? solution.picture.pointA
                                                  : solution.picture.a;
                    ASSERT_EQ(pictured.x, asDouble(a.x)) << describe(task);
                    ASSERT_EQ(pictured.y, asDouble(a.y)) << describe(task);
                    ASSERT_EQ(pictured.z, asDouble(a.z)) << describe(task);
                } else {
                    // The picture is three-dimensional, so vectors of the plane have to lie in z =
                    // 0.
                    ASSERT_EQ(solution.picture.a.z, 0) << describe(task);
                    ASSERT_EQ(solution.picture.b.z, 0) << describe(task);
                }
                // The plane's products are put as vectors of the given lengths at the given
                // angle, so the conclusions never find the coordinates disagreeing with it.
                for (const std::string& line : solution.lines) {
                    ASSERT_EQ(line.find("не согласуется"), std::string::npos)
                        << describe(task) << "\n"
                        << line;
                }
            }
        }
    }
}

TEST_F(TaskGenerationTest, TheSameRandomStateGivesTheSameTaskUnderEitherSeparator) {
    for (TaskKind kind : allTaskKinds()) {
        for (Level level : allLevels) {
            ExerciseRandom first(4127);
            ExerciseRandom second(4127);
            setDecimalSeparator(',');
            const Task withComma = generateTask(kind, level, first);
            setDecimalSeparator('.');
            const Task withPeriod = generateTask(kind, level, second);
            EXPECT_EQ(withComma, withPeriod) << taskKindName(kind);
            // Equal next values show that both runs drew equally many numbers. Otherwise the
            // separator could leave this task alone and still change the next one from the same
            // generator.
            EXPECT_EQ(first.next(), second.next());
        }
    }
}

// The numbers a task gives, by role.
std::vector<Tenths> inputsOf(const Task& task) {
    const TaskData& d = task.data;
    std::vector<Tenths> inputs;
    // Takes all six, whether or not the kind uses them, so what is left in an unused one must keep
    // to the limits too.
    for (const TenthsVector* v : {&d.a, &d.b, &d.c, &d.pointA, &d.pointB, &d.pointC}) {
        inputs.insert(inputs.end(), {v->x, v->y, v->z});
    }
    return inputs;
}

TEST_F(TaskGenerationTest, NumbersKeepToTheirLevel) {
    for (TaskKind kind : allTaskKinds()) {
        for (Level level : allLevels) {
            bool someNotWhole = false;
            for (int seed = 1; seed <= 100; ++seed) {
                ExerciseRandom random(static_cast<std::uint64_t>(seed));
                const Task task = generateTask(kind, level, random);
                // Numbers are held in tenths: 99 is 9,9 and 90 is 9. A number is whole when it
                // divides by 10.
                const Tenths limit = level == Level::Tenths ? 99 : 90;
                for (Tenths x : inputsOf(task)) {
                    ASSERT_LE(std::abs(x), limit) << describe(task);
                    if (level != Level::Tenths) {
                        ASSERT_EQ(x % 10, 0) << describe(task);
                    }
                    someNotWhole = someNotWhole || x % 10 != 0;
                }
                if (task.data.dimension == 2) {
                    ASSERT_EQ(task.data.a.z, 0);
                    ASSERT_EQ(task.data.b.z, 0);
                }
                // The multiplier m is held as a whole number and not in tenths, so 9 means nine
                // here, while the limit of 50 for alpha and beta below means five.
                ASSERT_LE(std::abs(task.data.number), 9);
                for (Tenths length : {task.data.lengthA, task.data.lengthB}) {
                    ASSERT_LE(length, limit);
                    ASSERT_GE(length, 0);
                    if (level != Level::Tenths) {
                        ASSERT_EQ(length % 10, 0) << describe(task);
                    }
                    someNotWhole = someNotWhole || length % 10 != 0;
                }
                for (Tenths c : {task.data.alpha, task.data.beta}) {
                    ASSERT_LE(std::abs(c), 50);
                    if (level != Level::Tenths) {
                        ASSERT_EQ(c % 10, 0) << describe(task);
                    }
                }
            }
            if (level == Level::Tenths) {
                // Collected over all the seeds: one task may happen to have whole numbers, but a
                // hundred in a row would mean the level gives no tenths at all.
                EXPECT_TRUE(someNotWhole) << taskKindName(kind);
            }
        }
    }
}

// A level-3 task shows at least one special case: a zero vector, perpendicular, collinear or
// coplanar vectors, a right or straight angle, m of 0 or -1, α or β of 0, b = a, a vector along
// an axis or of a whole length.
bool isSpecial(const Task& task) {
    // All the tests work on integers in tenths, where a product counts hundredths, so comparing
    // with zero is exact.
    const TaskData& d = task.data;
    const auto zero = [](const TenthsVector& v) { return v.x == 0 && v.y == 0 && v.z == 0; };
    const auto dot = [](const TenthsVector& l, const TenthsVector& r) {
        return l.x * r.x + l.y * r.y + l.z * r.z;
    };
    // Compares the two halves of each coordinate of the vector product. It holds for a zero vector
    // as well.
    const auto crossZero = [](const TenthsVector& l, const TenthsVector& r) {
        return l.y * r.z == l.z * r.y && l.z * r.x == l.x * r.z && l.x * r.y == l.y * r.x;
    };
    const auto axis = [](const TenthsVector& v) {
        // Exactly one coordinate differs from zero, so a zero vector is not along an axis.
        return (v.x != 0) + (v.y != 0) + (v.z != 0) == 1;
    };
    const auto minus = [](const TenthsVector& l, const TenthsVector& r) {
        return TenthsVector{l.x - r.x, l.y - r.y, l.z - r.z};
    };
    switch (task.kind) {
    case TaskKind::PlaneScalarProduct:
    case TaskKind::PlaneVectorProduct:
        return d.angle == 0 || d.angle == 90 || d.angle == 180;
    case TaskKind::SpaceNumberProduct:
    case TaskKind::PlaneNumberProduct:
        return d.number == 0 || d.number == -1 || zero(d.a);
    case TaskKind::LinearCombination:
        return d.alpha == 0 || d.beta == 0 || d.a == d.b;
    case TaskKind::PlaneLength:
    case TaskKind::SpaceLength:
    case TaskKind::UnitVector:
        // An answer held as a Rational has an exact value, so here the length, or the first
        // coordinate of the unit vector, came out without a root.
        return zero(d.a) || axis(d.a) || std::holds_alternative<Rational>(task.answer.values[0]);
    case TaskKind::PointsVector:
    case TaskKind::PointsDistance: {
        const TenthsVector ab = minus(d.pointB, d.pointA);
        const std::int64_t squared = dot(ab, ab);
        // The root is cut to an integer and squared again, which matches just for a perfect
        // square. For AB = (30;40;0) in tenths, squared is 2500 and root 50, a length of 5. The
        // squares stay small enough for a double to give such roots exactly.
        const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(squared)));
        return zero(ab) || zero(d.pointA) || root * root == squared;
    }
    case TaskKind::Projection:
        return dot(d.a, d.b) == 0 || crossZero(d.a, d.b) || axis(d.b);
    case TaskKind::Angle:
        return std::holds_alternative<Rational>(task.answer.values[0]);
    case TaskKind::TriangleByVertices: {
        const TenthsVector ab = minus(d.pointB, d.pointA);
        const TenthsVector ac = minus(d.pointC, d.pointA);
        // Either the three points lie on one line and the area is zero, or the angle at A is
        // right.
        return crossZero(ab, ac) || dot(ab, ac) == 0;
    }
    default:
        break;
    }
    // The vector product a×b, for the kinds without a case of their own above. Its coordinates
    // count hundredths, which does not matter for a comparison with zero.
    const TenthsVector p = {d.a.y * d.b.z - d.a.z * d.b.y, d.a.z * d.b.x - d.a.x * d.b.z,
                            d.a.x * d.b.y - d.a.y * d.b.x};
    return zero(d.a) || zero(d.b) || dot(d.a, d.b) == 0 || crossZero(d.a, d.b) ||
           (d.dimension == 3 && dot(p, d.c) == 0);
}

TEST_F(TaskGenerationTest, LevelThreeGivesSpecialCases) {
    for (TaskKind kind : allTaskKinds()) {
        if (answerForm(kind) == AnswerForm::YesNo) {
            continue; // answered «да» half of the time at every level, below
        }
        int special = 0;
        constexpr int tasks = 200;
        for (int seed = 1; seed <= tasks; ++seed) {
            ExerciseRandom random(static_cast<std::uint64_t>(seed));
            special += isSpecial(generateTask(kind, Level::Special, random)) ? 1 : 0;
        }
        // Every one of the tasks must be special, not just a good share of them, so a single
        // ordinary task fails the kind.
        EXPECT_EQ(special, tasks) << taskKindName(kind);
    }
}

TEST_F(TaskGenerationTest, QuestionsAreAnsweredYesHalfOfTheTime) {
    for (TaskKind kind :
         {TaskKind::Perpendicular, TaskKind::Collinear, TaskKind::Coplanar, TaskKind::Handedness}) {
        for (Level level : allLevels) {
            int first = 0;
            constexpr int tasks = 400;
            for (int seed = 1; seed <= tasks; ++seed) {
                ExerciseRandom random(static_cast<std::uint64_t>(seed));
                first += generateTask(kind, level, random).answer.choice == 0 ? 1 : 0;
            }
            // The count must lie strictly between 120 and 280 of 400. For a fair choice the
            // standard deviation is 10, so the bounds are eight deviations from 200, and the seeds
            // are fixed, so the count does not vary from run to run.
            EXPECT_GT(first, tasks * 3 / 10) << taskKindName(kind) << " " << levelNumber(level);
            EXPECT_LT(first, tasks * 7 / 10) << taskKindName(kind) << " " << levelNumber(level);
        }
    }
}

TEST_F(TaskGenerationTest, KindTable) {
    // Adding a kind means changing this count and the first invalid value, 28, at the end of the
    // test.
    ASSERT_EQ(allTaskKinds().size(), 28u);
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < allTaskKinds().size(); ++i) {
        const TaskKind kind = allTaskKinds()[i];
        // The value of a kind is its place in the list. The tests above also mix that value into
        // their seeds.
        EXPECT_EQ(static_cast<std::size_t>(kind), i);
        names.push_back(taskKindName(kind));
        // The solving operation is one of its page's.
        const auto [page, operation] = solvingCalculation(kind);
        EXPECT_NE(findOperation(page, operation), nullptr) << taskKindName(kind);
    }
    // Sorting brings equal names together, so adjacent_find reaching the end proves that no name
    // is used twice.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_THROW(taskKindName(static_cast<TaskKind>(28)), std::invalid_argument);
}

TEST_F(TaskGenerationTest, AnswerFormsAndCaptions) {
    ExerciseRandom random(1);
    const Task sum = generateTask(TaskKind::PlaneSum, Level::Whole, random);
    // The captions follow the dimension, so a vector of the plane has no field for z.
    EXPECT_EQ(answerFieldCaptions(sum), (std::vector<std::string>{"x", "y"}));
    const Task unit = generateTask(TaskKind::UnitVector, Level::Whole, random);
    EXPECT_EQ(answerFieldCaptions(unit), (std::vector<std::string>{"x", "y", "z"}));
    const Task scalar = generateTask(TaskKind::SpaceScalarProduct, Level::Whole, random);
    EXPECT_EQ(answerFieldCaptions(scalar), (std::vector<std::string>{"Ответ"}));
    const Task question = generateTask(TaskKind::Coplanar, Level::Whole, random);
    // A question is answered by a choice and has no fields to fill in; a task with a number has no
    // options, and asking for them throws.
    EXPECT_EQ(answerFieldCount(question), 0u);
    // The order of the options is part of the contract: the oracle answers with indexes and takes
    // 0 for «да» and «правая».
    EXPECT_EQ(choiceOptions(question)[0], "да");
    EXPECT_EQ(choiceOptions(question)[1], "нет");
    const Task triple = generateTask(TaskKind::Handedness, Level::Whole, random);
    EXPECT_EQ(choiceOptions(triple)[0], "правая");
    EXPECT_EQ(choiceOptions(triple)[1], "левая");
    EXPECT_THROW(choiceOptions(scalar), std::invalid_argument);
}

TEST_F(TaskGenerationTest, TenthsAsTheResultFieldWritesThem) {
    for (char separator : {',', '.'}) {
        setDecimalSeparator(separator);
        // Covers every tenth from -99,9 to 99,9, zero and both signs included, so writing from
        // integers must agree with the formatting of real numbers everywhere in that range.
        for (Tenths t = -999; t <= 999; ++t) {
            ASSERT_EQ(tenthsText(t), formatReal(asDouble(t))) << t;
        }
    }
    // The loop ends with the period, so the comma is set again for the expected texts below.
    setDecimalSeparator(',');
    EXPECT_EQ(vectorText({20, -15, 30}, 3), "(2;-1,5;3)");
    // The second argument is the dimension: with 2 the third coordinate is left out even though it
    // is not zero.
    EXPECT_EQ(vectorText({20, -15, 30}, 2), "(2;-1,5)");
}

} // namespace
} // namespace vectors::exercises
