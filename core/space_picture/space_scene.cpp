#include "space_picture/space_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "arithmetic/extended.h"
#include "number_text/number_text.h"
#include "space_picture/figure_numbers.h"

namespace vectors {

namespace {

// A point or vector in the calculator's units, in extended precision: sums, products and
// squares of any doubles stay finite in it.
struct X {
    Extended x = 0;
    Extended y = 0;
    Extended z = 0;
};

X operator+(X p, X q) {
    return {p.x + q.x, p.y + q.y, p.z + q.z};
}
X operator-(X p, X q) {
    return {p.x - q.x, p.y - q.y, p.z - q.z};
}
X operator*(Extended k, X p) {
    return {k * p.x, k * p.y, k * p.z};
}
Extended dot(X p, X q) {
    return p.x * q.x + p.y * q.y + p.z * q.z;
}
X cross(X p, X q) {
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
Extended norm(X p) {
    return std::sqrt(dot(p, p));
}
Extended largest(X p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}
// The direction of p, or zero for a zero vector. Divided by its largest coordinate first, so
// that a vector of denormals, whose squares are below even the extended range's precision,
// still has one.
X unit(X p) {
    const Extended m = largest(p);
    if (m == 0) {
        return {};
    }
    const X scaled = (1 / m) * p;
    return (1 / norm(scaled)) * scaled;
}
// A unit vector perpendicular to the unit vector u.
X perpendicular(X u) {
    const Extended ax = std::fabs(u.x);
    const Extended ay = std::fabs(u.y);
    const Extended az = std::fabs(u.z);
    const X axis = ax <= ay && ax <= az ? X{1, 0, 0} : ay <= az ? X{0, 1, 0} : X{0, 0, 1};
    return unit(cross(u, axis));
}

Extended finite(double value) {
    return std::isfinite(value) ? value : 0;
}
X in(const Vector3& v) {
    return {finite(v.x), finite(v.y), finite(v.z)};
}

Vector3 resultVector(const SpaceSnapshot& s) {
    const Vector3* v = std::get_if<Vector3>(&s.result);
    return v ? *v : Vector3{};
}
double resultNumber(const SpaceSnapshot& s) {
    const double* n = std::get_if<double>(&s.result);
    return n && std::isfinite(*n) ? *n : 0;
}

// A coefficient before a vector's letter: «3a», «-a», «0,5b»; with `sign`, «+» before a
// non-negative one (the second term of a combination).
std::string coefficientText(double k, const std::string& letter, bool sign) {
    std::string text = sign && !(k < 0) ? "+" : "";
    if (k == 1) {
        return text + letter;
    }
    if (k == -1) {
        return "-" + letter;
    }
    return text + formatReal(k) + letter;
}

// Layers, painted in this order, each far to near.
constexpr int frameLayer = 0;  // the axes and drop lines
constexpr int figureLayer = 1; // everything the operation draws

// Widths of what is drawn, in logical pixels.
constexpr double vectorWidth = 2;
constexpr double underWidth = 5; // of the longer of two vectors drawn over each other
constexpr double thinVectorWidth = 1.5;
constexpr double helperWidth = 1;

class Builder {
public:
    explicit Builder(SpaceScene& scene) : scene_(scene) {}

    // Every point the figures reach goes in before fix(), which chooses the unit and the axes'
    // extent from them.
    void reach(X p) {
        extent_ = std::max(extent_, largest(p));
        low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y), std::min(low_.z, p.z)};
        high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y), std::max(high_.z, p.z)};
    }
    void reach(std::initializer_list<X> points) {
        for (const X& p : points) {
            reach(p);
        }
    }

    void fix() {
        // Nothing but zeros: the axes run to 1.
        if (extent_ == 0) {
            extent_ = 1;
        }
        int exponent = 0;
        std::frexp(extent_, &exponent);
        scene_.unitExponent = exponent;
        scene_.tickStep = tickStepFor(extent_);
        axes();
    }

    // The extent of the figures: their largest coordinate (1 for nothing but zeros).
    Extended extent() const { return extent_; }

    ScenePoint at(X p) const {
        const int e = scene_.unitExponent;
        return {static_cast<double>(std::ldexp(p.x, -e)), static_cast<double>(std::ldexp(p.y, -e)),
                static_cast<double>(std::ldexp(p.z, -e))};
    }

    // A direction: its unit vector, not scaled by the unit.
    static ScenePoint direction(X p) {
        const X u = unit(p);
        return {static_cast<double>(u.x), static_cast<double>(u.y), static_cast<double>(u.z)};
    }

    void add(ScenePrimitive primitive) { scene_.primitives.push_back(std::move(primitive)); }

    void arrow(X from, X to, RgbColor color, std::string label, double width = vectorWidth,
               bool dashed = false) {
        add({SceneArrow{at(from), at(to), color, width, dashed, std::move(label), true, false},
             at(middle(from, to)), figureLayer, false});
    }

    // Two vectors from O on one line and pointing the same way (or a zero one among them): the
    // longer goes under the shorter and wider, so that both show.
    void overlaid(X first, RgbColor firstColor, std::string firstLabel, X second,
                  RgbColor secondColor, std::string secondLabel) {
        const bool firstLonger = norm(first) >= norm(second);
        X under = firstLonger ? first : second;
        X over = firstLonger ? second : first;
        const ScenePoint anchor = at(middle({}, under));
        add({SceneArrow{at({}), at(under), firstLonger ? firstColor : secondColor, underWidth,
                        false, firstLonger ? std::move(firstLabel) : std::move(secondLabel), true,
                        true},
             anchor, figureLayer, false});
        add({SceneArrow{at({}), at(over), firstLonger ? secondColor : firstColor, vectorWidth,
                        false, firstLonger ? std::move(secondLabel) : std::move(firstLabel), true,
                        false},
             anchor, figureLayer, false});
    }

    void segment(X from, X to, RgbColor color, bool dashed, double width = helperWidth,
                 std::optional<std::array<ScenePoint, 2>> faceNormals = std::nullopt) {
        add({SceneSegment{at(from), at(to), color, width, dashed, faceNormals},
             at(middle(from, to)), figureLayer, true});
    }

    void face(const std::vector<X>& corners, double opacity) {
        SceneFace face{{}, palette::figureFill, opacity};
        X sum;
        for (const X& corner : corners) {
            face.corners.push_back(at(corner));
            sum = sum + corner;
        }
        const Extended n = static_cast<Extended>(corners.size());
        add({std::move(face), at((1 / n) * sum), figureLayer, true});
    }

    void polyline(const std::vector<X>& points, RgbColor color) {
        ScenePolyline line{{}, color, helperWidth};
        X sum;
        for (const X& p : points) {
            line.points.push_back(at(p));
            sum = sum + p;
        }
        const Extended n = static_cast<Extended>(points.size());
        add({std::move(line), at((1 / n) * sum), figureLayer, false});
    }

    void point(X p, std::string label) {
        add({SceneDot{at(p), palette::text, 3, std::move(label)}, at(p), figureLayer, false});
    }

    // A thin dashed line from a tip straight down (or up) to the xy-plane: it tells where a
    // point lies along the line of sight, which an orthographic picture alone leaves open.
    void dropLine(X tip) {
        const Extended small = extent_ * 1e-9L;
        if (std::fabs(tip.z) <= small || std::hypot(tip.x, tip.y) <= small) {
            return;
        }
        const X foot{tip.x, tip.y, 0};
        add({SceneSegment{at(tip), at(foot), palette::helper, helperWidth, true, std::nullopt},
             at(middle(tip, foot)), frameLayer, true});
    }

    // A right-angle mark at `corner` between the directions u and v (unit vectors), with legs
    // suited to the lengths along them.
    void rightAngle(X corner, X u, X v, Extended shorterLeg) {
        const Extended size =
            std::max(std::min(extent_ * 0.1L, shorterLeg * 0.3L), extent_ * 0.03L);
        polyline({corner + size * u, corner + size * (u + v), corner + size * v}, palette::text);
    }

    // The arc of the angle between the vectors a and b from O, with its degrees beside it;
    // a right-angle mark instead when they are perpendicular. Nothing for a zero vector.
    // Returns the caption's text, or an empty one.
    std::string angle(X a, X b) {
        const X u = unit(a);
        const X ub = unit(b);
        if (largest(u) == 0 || largest(ub) == 0) {
            return {};
        }
        const Extended shorter = std::min(norm(a), norm(b));
        // The exact test first: a·b = 0 of whole coordinates is exact in extended precision.
        if (dot(a, b) == 0) {
            rightAngle({}, u, ub, shorter);
            const std::string text = "φ = 90°";
            caption(std::max(shorter * 0.35L, extent_ * 0.1L) * unit(u + ub), unit(u + ub), {},
                    text);
            return text;
        }
        const Extended cosine = std::clamp(dot(u, ub), -1.0L, 1.0L);
        const Extended phi = std::acos(cosine);
        X w = ub - dot(ub, u) * u;
        w = largest(w) == 0 ? perpendicular(u) : unit(w);
        const Extended radius = std::max(shorter * 0.35L, extent_ * 0.1L);
        const int pieces = std::max(6, static_cast<int>(std::ceil(phi * 180 / pi / 6)));
        std::vector<X> points;
        for (int i = 0; i <= pieces; ++i) {
            const Extended t = phi * i / pieces;
            points.push_back(radius * (std::cos(t) * u + std::sin(t) * w));
        }
        polyline(points, palette::result);
        const X half = std::cos(phi / 2) * u + std::sin(phi / 2) * w;
        const std::string text = "φ " + computedValueText(phi * 180 / pi) + "°";
        caption(radius * half, half, {}, text);
        return text;
    }

    void caption(X p, X away, X along, std::string text, RgbColor color = palette::text,
                 bool bold = false) {
        scene_.captions.push_back(
            SceneCaption{at(p), direction(away), direction(along), std::move(text), color, bold});
    }

    void legendVector(const std::string& name, const Vector3& v, RgbColor color) {
        scene_.legend.push_back({name, vectorText(v), color});
    }
    void legendNumber(const std::string& name, double value, RgbColor color) {
        scene_.legend.push_back({name, formatReal(value), color});
    }
    void say(std::string sentence) { scene_.description.push_back(std::move(sentence)); }

    // The ball around everything drawn.
    void finish() {
        std::vector<ScenePoint> points;
        for (const ScenePrimitive& primitive : scene_.primitives) {
            collect(primitive, points);
        }
        for (const SceneCaption& caption : scene_.captions) {
            points.push_back(caption.at);
        }
        ScenePoint low = points.front();
        ScenePoint high = points.front();
        for (const ScenePoint& p : points) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        const ScenePoint centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
        double radius = 0;
        for (const ScenePoint& p : points) {
            radius = std::max(radius, std::hypot(p.x - centre.x, p.y - centre.y, p.z - centre.z));
        }
        // The axes always reach a third of the unit, so this only guards the division.
        scene_.bounds = {centre, std::max(radius, 1e-3)};
    }

private:
    static X middle(X p, X q) { return 0.5L * (p + q); }

    static void collect(const ScenePrimitive& primitive, std::vector<ScenePoint>& points) {
        std::visit(
            [&](const auto& shape) {
                using T = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<T, SceneArrow> || std::is_same_v<T, SceneSegment>) {
                    points.push_back(shape.from);
                    points.push_back(shape.to);
                } else if constexpr (std::is_same_v<T, ScenePolyline>) {
                    points.insert(points.end(), shape.points.begin(), shape.points.end());
                } else if constexpr (std::is_same_v<T, SceneFace>) {
                    points.insert(points.end(), shape.corners.begin(), shape.corners.end());
                } else if constexpr (std::is_same_v<T, SceneDot>) {
                    points.push_back(shape.at);
                } else {
                    points.push_back(shape.negativeEnd);
                    points.push_back(shape.positiveEnd);
                }
            },
            primitive.shape);
    }

    // The three axes through O, each reaching past the figures on its positive side (at least
    // to 0,6 of their extent and past two ticks) and as far as they go on its negative side.
    void axes() {
        const TickStep step = scene_.tickStep;
        const Extended stepValue = step.mantissa * std::pow(10.0L, step.exponent);
        const Extended lows[] = {low_.x, low_.y, low_.z};
        const Extended highs[] = {high_.x, high_.y, high_.z};
        const char* letters[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            // Every axis reaches past two ticks at least.
            const Extended positive = std::max({highs[i] * 1.2L, extent_ * 0.6L, stepValue * 2.2L});
            const Extended negative = lows[i] < 0 ? lows[i] * 1.1L : 0;
            SceneAxis axis;
            axis.negativeEnd = at(along(i, negative));
            axis.positiveEnd = at(along(i, positive));
            axis.letter = letters[i];
            axis.tickSpacing = static_cast<double>(std::ldexp(stepValue, -scene_.unitExponent));
            // Ticks short of the arrowhead; the count is small (the step is a quarter of the
            // extent at least), so the loop is bounded.
            const auto first = static_cast<long long>(std::ceil(negative / stepValue));
            const auto last = static_cast<long long>(std::floor(positive * 0.95L / stepValue));
            for (long long k = first; k <= last; ++k) {
                if (k == 0) {
                    continue;
                }
                const auto digits = static_cast<std::uint64_t>(k < 0 ? -k : k) * step.mantissa;
                axis.ticks.push_back({at(along(i, static_cast<Extended>(k) * stepValue)),
                                      decimalText(k < 0, digits, step.exponent)});
            }
            const ScenePoint middle = at(along(i, (positive + negative) / 2));
            add({std::move(axis), middle, frameLayer, true});
        }
        caption({}, {-1, -1, -1}, {}, "O");
        scene_.description.front() =
            "Оси координат x, y и z из начала координат O, деления через " +
            decimalText(false, step.mantissa, step.exponent) + ".";
    }

    static X along(int axis, Extended value) {
        return axis == 0 ? X{value, 0, 0} : axis == 1 ? X{0, value, 0} : X{0, 0, value};
    }

    SpaceScene& scene_;
    Extended extent_ = 0;
    X low_;
    X high_;
};

std::string vectorSentence(const std::string& name, const Vector3& v) {
    return "Вектор " + name + " " + vectorText(v) + ".";
}

std::string pointSentence(const std::string& name, const Vector3& v) {
    return "Точка " + name + " " + vectorText(v) + ".";
}

// The length of v for a caption: «= √14 ≈ 3,74» from whole coordinates, else its value.
std::string lengthText(X v, unsigned divisor) {
    if (const auto squared = wholeSquaredLength(v.x, v.y, v.z)) {
        return rootValueText(*squared, divisor);
    }
    const Extended m = largest(v);
    if (m == 0) {
        return "= 0";
    }
    return computedValueText(m * norm((1 / m) * v) / divisor);
}

void inputVectors(Builder& build, const SpaceSnapshot& s, bool withC) {
    build.arrow({}, in(s.a), palette::vectorA, "a");
    build.arrow({}, in(s.b), palette::vectorB, "b");
    build.legendVector("a", s.a, palette::vectorA);
    build.legendVector("b", s.b, palette::vectorB);
    if (withC) {
        build.arrow({}, in(s.c), palette::vectorC, "c");
        build.legendVector("c", s.c, palette::vectorC);
    }
}

void sum(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    const X r = in(resultVector(s));
    build.reach({a, b, r});
    build.fix();
    // The other two sides of the parallelogram, whose diagonal is the sum.
    build.segment(a, r, palette::helper, true);
    build.segment(b, r, palette::helper, true);
    inputVectors(build, s, false);
    build.arrow({}, r, palette::result, "a+b");
    build.legendVector("a+b", resultVector(s), palette::result);
    for (const X& tip : {a, b, r}) {
        build.dropLine(tip);
    }
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say(vectorSentence("a+b", resultVector(s)) +
              " Это диагональ параллелограмма на векторах a и b.");
}

void difference(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    const X r = in(resultVector(s));
    build.reach({a, b, r});
    build.fix();
    build.segment(r, a, palette::helper, true);
    inputVectors(build, s, false);
    build.arrow(b, a, palette::result, "");
    build.arrow({}, r, palette::result, "a-b");
    build.legendVector("a-b", resultVector(s), palette::result);
    for (const X& tip : {a, b, r}) {
        build.dropLine(tip);
    }
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say(vectorSentence("a-b", resultVector(s)) +
              " Он идёт от конца b к концу a и отложен от начала координат.");
}

void numberProduct(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X r = in(resultVector(s));
    // The number is always written, so that 1a is not taken for a.
    const std::string name = formatReal(s.number) + "a";
    build.reach({a, r});
    build.fix();
    if (s.number >= 0) {
        build.overlaid(a, palette::vectorA, "a", r, palette::result, name);
    } else {
        build.arrow({}, a, palette::vectorA, "a");
        build.arrow({}, r, palette::result, name);
    }
    build.legendVector("a", s.a, palette::vectorA);
    build.legendVector(name, resultVector(s), palette::result);
    build.dropLine(a);
    build.dropLine(r);
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence(name, resultVector(s)) + " Он лежит на прямой вектора a.");
}

void scalarProduct(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    build.reach({a, b});
    build.fix();
    inputVectors(build, s, false);
    const std::string angle = build.angle(a, b);
    build.legendNumber("a·b", resultNumber(s), palette::result);
    build.dropLine(a);
    build.dropLine(b);
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say("Скалярное произведение a·b = " + formatReal(resultNumber(s)) + "." +
              (angle.empty() ? std::string(" Угол не определён: один из векторов нулевой.")
                             : " Угол между векторами a и b: " + angle + "."));
}

// The parallelogram on a and b: its face, the two sides that are not a and b, its area.
void parallelogram(Builder& build, X a, X b, const std::string& areaText) {
    build.face({{}, a, a + b, b}, 0.35);
    build.segment(a, a + b, palette::helper, false);
    build.segment(b, a + b, palette::helper, false);
    build.caption(0.5L * (a + b), {}, {}, "S " + areaText);
}

void vectorProduct(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    const X r = in(resultVector(s));
    build.reach({a, b, a + b, r});
    build.fix();
    const std::string area = lengthText(r, 1);
    parallelogram(build, a, b, area);
    inputVectors(build, s, false);
    build.arrow({}, r, palette::result, "a×b");
    build.legendVector("a×b", resultVector(s), palette::result);
    if (largest(unit(r)) != 0 && largest(unit(a)) != 0) {
        build.rightAngle({}, unit(r), unit(a), std::min(norm(r), norm(a)));
    }
    for (const X& tip : {a, b, r}) {
        build.dropLine(tip);
    }
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say(vectorSentence("a×b", resultVector(s)) +
              " Он перпендикулярен векторам a и b; его длина — площадь параллелограмма на "
              "векторах a и b, S " +
              area + ".");
}

void mixedProduct(Builder& build, const SpaceSnapshot& s) {
    const X v[3] = {in(s.a), in(s.b), in(s.c)};
    build.reach({v[0], v[1], v[2], v[0] + v[1], v[0] + v[2], v[1] + v[2], v[0] + v[1] + v[2]});
    build.fix();
    // Each edge direction e with the other two u and w: the faces through it are spanned by
    // (e, u) and (e, w), each at O or moved by the third vector. A face's outward normal turns
    // away from the third vector; a flat solid (volume 0) hides no edge.
    const Extended volume = dot(cross(v[0], v[1]), v[2]);
    const bool solid = std::fabs(volume) > 1e-12L * norm(v[0]) * norm(v[1]) * norm(v[2]);
    auto outward = [&](X p, X q, X third, bool moved) {
        X n = unit(cross(p, q));
        if (!solid) {
            return X{};
        }
        if ((dot(n, third) > 0) != moved) {
            n = -1.0L * n;
        }
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        const X e = v[i];
        const X u = v[(i + 1) % 3];
        const X w = v[(i + 2) % 3];
        build.face({{}, e, e + u, u}, 0.22);
        build.face({w, w + e, w + e + u, w + u}, 0.22);
        // The edges along e at u, at w and at u + w; the one at O is the arrow of e.
        const std::pair<X, std::array<bool, 2>> edges[] = {
            {u, {false, true}}, {w, {true, false}}, {u + w, {true, true}}};
        for (const auto& [base, moved] : edges) {
            const X n1 = outward(e, u, w, moved[0]);
            const X n2 = outward(e, w, u, moved[1]);
            build.segment(
                base, base + e, palette::helper, false, helperWidth,
                std::array<ScenePoint, 2>{Builder::direction(n1), Builder::direction(n2)});
        }
    }
    inputVectors(build, s, true);
    const double mixed = resultNumber(s);
    build.caption(0.5L * (v[0] + v[1] + v[2]), {}, {}, "V " + storedValueText(std::fabs(mixed)));
    build.legendNumber("(a,b,c)", mixed, palette::result);
    for (const X& tip : v) {
        build.dropLine(tip);
    }
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say(vectorSentence("c", s.c));
    build.say("Параллелепипед на векторах a, b и c; его объём V " +
              storedValueText(std::fabs(mixed)) +
              ", смешанное произведение (a,b,c) = " + formatReal(mixed) + ".");
}

void length(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    build.reach(a);
    build.fix();
    build.arrow({}, a, palette::vectorA, "a");
    const std::string text = "|a| " + lengthText(a, 1);
    build.caption(0.5L * a, {}, a, text);
    build.legendVector("a", s.a, palette::vectorA);
    build.legendNumber("|a|", resultNumber(s), palette::result);
    build.dropLine(a);
    build.say(vectorSentence("a", s.a));
    build.say("Длина вектора " + text + ".");
}

void angle(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    build.reach({a, b});
    build.fix();
    inputVectors(build, s, false);
    const std::string text = build.angle(a, b);
    build.legendNumber("φ, °", resultNumber(s), palette::result);
    build.dropLine(a);
    build.dropLine(b);
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    if (!text.empty()) {
        build.say("Угол между векторами a и b: " + text + ".");
    }
}

void unitVector(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X e = in(resultVector(s));
    build.reach({a, e});
    build.fix();
    build.overlaid(a, palette::vectorA, "a", e, palette::result, "a/|a|");
    build.legendVector("a", s.a, palette::vectorA);
    build.legendVector("a/|a|", resultVector(s), palette::result);
    build.dropLine(a);
    build.dropLine(e);
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("a/|a|", resultVector(s)) +
              " Это единичный вектор того же направления, что a.");
}

void projection(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    const X ub = unit(b);
    // The vector projection (a·u)u along the direction u of b, and its foot.
    const X p = dot(a, ub) * ub;
    build.reach({a, b, p});
    build.fix();
    const Extended along = dot(p, ub);
    const Extended lengthB = norm(b);
    if (largest(ub) == 0) {
        inputVectors(build, s, false);
    } else {
        // The line of b, dashed, where the projection leaves the arrow of b.
        if (along < 0 || along > lengthB) {
            build.segment(std::min(along, 0.0L) * ub, std::max(along, lengthB) * ub,
                          palette::helper, true);
        }
        build.arrow({}, a, palette::vectorA, "a");
        build.legendVector("a", s.a, palette::vectorA);
        if (along >= 0) {
            build.overlaid(b, palette::vectorB, "b", p, palette::result, "пр a");
        } else {
            build.arrow({}, b, palette::vectorB, "b");
            build.arrow({}, p, palette::result, "пр a");
        }
        build.legendVector("b", s.b, palette::vectorB);
        // The perpendicular from the tip of a to the line of b, with its right angle.
        const X perpendicularPart = a - p;
        if (largest(unit(perpendicularPart)) != 0) {
            build.segment(p, a, palette::helper, true);
            const X back = largest(unit(p)) != 0 ? -1.0L * unit(p) : ub;
            build.rightAngle(p, unit(perpendicularPart), back,
                             std::min(norm(perpendicularPart), lengthB));
        }
    }
    build.legendNumber("пр_b a", resultNumber(s), palette::result);
    build.dropLine(a);
    build.dropLine(b);
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say("Проекция вектора a на вектор b равна " + formatReal(resultNumber(s)) +
              "; от конца a к прямой b проведён перпендикуляр.");
}

void pointsVector(Builder& build, const SpaceSnapshot& s) {
    const X pa = in(s.pointA);
    const X pb = in(s.pointB);
    build.reach({pa, pb});
    build.fix();
    // Its name beside its middle: the tip has B's letter.
    build.arrow(pa, pb, palette::result, "");
    build.caption(0.5L * (pa + pb), {}, pb - pa, "AB", palette::result, true);
    build.point(pa, "A");
    build.point(pb, "B");
    build.legendVector("A", s.pointA, palette::text);
    build.legendVector("B", s.pointB, palette::text);
    build.legendVector("AB", resultVector(s), palette::result);
    build.dropLine(pa);
    build.dropLine(pb);
    build.say(pointSentence("A", s.pointA));
    build.say(pointSentence("B", s.pointB));
    build.say(vectorSentence("AB", resultVector(s)) + " Он идёт от точки A к точке B.");
}

void linearCombination(Builder& build, const SpaceSnapshot& s) {
    const X a = in(s.a);
    const X b = in(s.b);
    const X pa = finite(s.alpha) * a;
    const X pb = finite(s.beta) * b;
    const X r = in(resultVector(s));
    const std::string first = coefficientText(s.alpha, "a", false);
    const std::string second = coefficientText(s.beta, "b", true);
    build.reach({a, b, pa, pb, r});
    build.fix();
    build.segment(pa, r, palette::helper, true);
    build.segment(pb, r, palette::helper, true);
    // αa and βb dashed, unless they are a and b themselves.
    if (s.alpha != 1) {
        build.arrow({}, pa, palette::vectorA, first, thinVectorWidth, true);
    }
    if (s.beta != 1) {
        build.arrow({}, pb, palette::vectorB, second.front() == '+' ? second.substr(1) : second,
                    thinVectorWidth, true);
    }
    inputVectors(build, s, false);
    build.arrow({}, r, palette::result, first + second);
    build.legendVector(first + second, resultVector(s), palette::result);
    for (const X& tip : {a, b, r}) {
        build.dropLine(tip);
    }
    build.say(vectorSentence("a", s.a));
    build.say(vectorSentence("b", s.b));
    build.say(vectorSentence(first + second, resultVector(s)) +
              " Это диагональ параллелограмма на векторах " + first + " и " +
              (second.front() == '+' ? second.substr(1) : second) + ".");
}

void triangleArea(Builder& build, const SpaceSnapshot& s) {
    const X pa = in(s.pointA);
    const X pb = in(s.pointB);
    const X pc = in(s.pointC);
    build.reach({pa, pb, pc});
    build.fix();
    build.face({pa, pb, pc}, 0.35);
    build.segment(pa, pb, palette::text, false);
    build.segment(pb, pc, palette::text, false);
    build.segment(pc, pa, palette::text, false);
    build.point(pa, "A");
    build.point(pb, "B");
    build.point(pc, "C");
    const std::string area = "S " + lengthText(cross(pb - pa, pc - pa), 2);
    build.caption((1.0L / 3) * (pa + pb + pc), {}, {}, area);
    build.legendVector("A", s.pointA, palette::text);
    build.legendVector("B", s.pointB, palette::text);
    build.legendVector("C", s.pointC, palette::text);
    build.legendNumber("S", resultNumber(s), palette::result);
    for (const X& p : {pa, pb, pc}) {
        build.dropLine(p);
    }
    build.say(pointSentence("A", s.pointA));
    build.say(pointSentence("B", s.pointB));
    build.say(pointSentence("C", s.pointC));
    build.say("Треугольник ABC, его площадь " + area + ".");
}

} // namespace

std::string vectorText(const Vector3& v) {
    return "(" + formatReal(v.x) + ";" + formatReal(v.y) + ";" + formatReal(v.z) + ")";
}

TickStep tickStepFor(long double extent) {
    if (!(extent > 0) || !std::isfinite(extent)) {
        return {};
    }
    const Extended wanted = extent / 4;
    int exponent = static_cast<int>(std::floor(std::log10(wanted)));
    // The logarithm can miss the decade by one next to a power of ten.
    Extended mantissa = wanted / std::pow(10.0L, exponent);
    if (mantissa < 1) {
        --exponent;
        mantissa *= 10;
    } else if (mantissa >= 10) {
        ++exponent;
        mantissa /= 10;
    }
    if (mantissa <= 1) {
        return {1, exponent};
    }
    if (mantissa <= 2) {
        return {2, exponent};
    }
    if (mantissa <= 5) {
        return {5, exponent};
    }
    return {1, exponent + 1};
}

SpaceScene buildSpaceScene(const SpaceSnapshot& snapshot) {
    SpaceScene scene;
    scene.operation = snapshot.operation;
    scene.description.emplace_back(); // the axes', once their ticks are known
    Builder build(scene);
    switch (snapshot.operation) {
    case PictureOperation::Sum:
        sum(build, snapshot);
        break;
    case PictureOperation::Difference:
        difference(build, snapshot);
        break;
    case PictureOperation::NumberProduct:
        numberProduct(build, snapshot);
        break;
    case PictureOperation::ScalarProduct:
        scalarProduct(build, snapshot);
        break;
    case PictureOperation::VectorProduct:
        vectorProduct(build, snapshot);
        break;
    case PictureOperation::MixedProduct:
        mixedProduct(build, snapshot);
        break;
    case PictureOperation::Length:
        length(build, snapshot);
        break;
    case PictureOperation::Angle:
        angle(build, snapshot);
        break;
    case PictureOperation::UnitVector:
        unitVector(build, snapshot);
        break;
    case PictureOperation::Projection:
        projection(build, snapshot);
        break;
    case PictureOperation::PointsVector:
        pointsVector(build, snapshot);
        break;
    case PictureOperation::LinearCombination:
        linearCombination(build, snapshot);
        break;
    case PictureOperation::TriangleArea:
        triangleArea(build, snapshot);
        break;
    }
    build.finish();
    return scene;
}

} // namespace vectors
