/*
 * Builds scenes from snapshots of the calculator's operations and checks what they hold, before
 * any projection. The scene's points are scaled by a power of two, so the helpers first bring them
 * back to the calculator's units, where whole coordinates can be compared exactly. A table of
 * cases fixes the arrows, faces, captions and legend of the operations, and separate tests check
 * the geometry of the products, the triangle, the arc and the projection. The rest covers the axis
 * ticks and snapshots of extreme magnitude. Results are handed to the snapshots by the tests, so a
 * scene is checked against known numbers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "space_picture/figure_numbers.h"
#include "space_picture/space_scene.h"
#include "support/core_test_support.h"
#include "support/space_snapshots.h"

namespace vectors {
namespace {

using namespace vectors::test;

// A scene point back in the calculator's units (the scaling is by a power of two, so whole
// coordinates come back exactly).
struct Real3 {
    // Long double has room for points that leave the double's range when they are scaled back. The
    // defaulted comparison is exact in each coordinate, so it suits whole or unrounded values
    // only.
    long double x = 0;
    long double y = 0;
    long double z = 0;
    friend bool operator==(const Real3&, const Real3&) = default;
};

// Multiplies by 2^unitExponent. ldexp changes only the exponent, so no digits are lost: 0.75 with
// an exponent of 2 comes back as exactly 3.
Real3 real(const SpaceScene& scene, const ScenePoint& p) {
    const int e = scene.unitExponent;
    return {std::ldexp(static_cast<long double>(p.x), e),
            std::ldexp(static_cast<long double>(p.y), e),
            std::ldexp(static_cast<long double>(p.z), e)};
}
// Brings an expected vector to the same type without scaling, so both sides of a comparison are in
// the calculator's units.
Real3 real(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Real3 operator-(Real3 p, Real3 q) {
    return {p.x - q.x, p.y - q.y, p.z - q.z};
}
long double dot(Real3 p, Real3 q) {
    return p.x * q.x + p.y * q.y + p.z * q.z;
}
// Right-handed, as the expected results are: (1, 2, 0) × (3, -1, 2) = (4, -2, -7).
Real3 cross(Real3 p, Real3 q) {
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
// For failure messages only: std::to_string writes six decimals, so tiny coordinates show as
// zeros.
std::string text(Real3 p) {
    return "(" + std::to_string(static_cast<double>(p.x)) + ", " +
           std::to_string(static_cast<double>(p.y)) + ", " +
           std::to_string(static_cast<double>(p.z)) + ")";
}

// Collects the primitives of one shape type in the scene's order. The pointers lead into the
// scene's own variants, so the scene must outlive them and its primitives must not be changed
// meanwhile; a temporary scene would leave them dangling.
template <typename T> std::vector<const T*> all(const SpaceScene& scene) {
    std::vector<const T*> found;
    for (const ScenePrimitive& primitive : scene.primitives) {
        if (const T* shape = std::get_if<T>(&primitive.shape)) {
            found.push_back(shape);
        }
    }
    return found;
}

// Gives the first arrow with this label, or nullptr. Some arrows have an empty label, so use it
// only where the label is unique in the scene.
const SceneArrow* arrowNamed(const SpaceScene& scene, const std::string& label) {
    for (const SceneArrow* arrow : all<SceneArrow>(scene)) {
        if (arrow->label == label) {
            return arrow;
        }
    }
    return nullptr;
}

bool hasCaption(const SpaceScene& scene, const std::string& text) {
    for (const SceneCaption& caption : scene.captions) {
        if (caption.text == text) {
            return true;
        }
    }
    return false;
}

// Both ends are in the calculator's units, not the scene's.
struct ExpectedArrow {
    std::string label;
    Vector3 from;
    Vector3 to;
    RgbColor color;
};

// The captions, the faces and the legend are complete lists or counts, so an extra one fails the
// case. The arrows are only those that must be present; others may be drawn besides them.
struct FigureCase {
    std::string name;
    SpaceSnapshot snapshot;
    std::vector<ExpectedArrow> arrows;
    std::size_t faces;
    std::vector<std::string> captions;
    std::vector<std::pair<std::string, std::string>> legend;
};

// Small whole vectors with known products: a × b = (4, -2, -7) with the squared length 69, (a × b)
// · c = -2 - 21 = -23, p · q = 2 - 4 - 6 = -8, |p|² = 14 and |q|² = 21.
const Vector3 a{1, 2, 0};
const Vector3 b{3, -1, 2};
const Vector3 c{0, 1, 3};
const Vector3 pa{1, 2, 3};
const Vector3 pb{4, 0, -1};
const Vector3 p{2, -1, 3};
const Vector3 q{1, 4, -2};

// The result is taken as given and not computed, so the caller must pass the one that belongs to
// the operands. Operations that need numbers, points or a third vector set those fields
// afterwards.
SpaceSnapshot snapshot(PictureOperation operation, std::variant<Vector3, double> result,
                       Vector3 first = a, Vector3 second = b) {
    SpaceSnapshot s;
    s.operation = operation;
    s.a = first;
    s.b = second;
    s.result = result;
    return s;
}

// Each entry holds the name, the snapshot, the arrows, the number of faces, the captions and the
// legend in its order.
std::vector<FigureCase> figureCases() {
    using enum PictureOperation;
    const RgbColor na = palette::vectorA;
    const RgbColor nb = palette::vectorB;
    const RgbColor r = palette::result;
    std::vector<FigureCase> cases;
    cases.push_back({"a+b",
                     snapshot(Sum, Vector3{4, 1, 2}),
                     {{"a", {}, a, na}, {"b", {}, b, nb}, {"a+b", {}, {4, 1, 2}, r}},
                     0,
                     {"O"},
                     {{"a", "(1;2;0)"}, {"b", "(3;-1;2)"}, {"a+b", "(4;1;2)"}}});
    // The difference is drawn twice: without a label from the tip of b to the tip of a, and with
    // its label from O.
    cases.push_back(
        {"a-b",
         snapshot(Difference, Vector3{-2, 3, -2}),
         {{"a", {}, a, na}, {"b", {}, b, nb}, {"", b, a, r}, {"a-b", {}, {-2, 3, -2}, r}},
         0,
         {"O"},
         {{"a", "(1;2;0)"}, {"b", "(3;-1;2)"}, {"a-b", "(-2;3;-2)"}}});
    // The number is negative, so the result (-3, -6, 0) points away from a on the same line.
    SpaceSnapshot times = snapshot(NumberProduct, Vector3{-3, -6, 0});
    times.number = -3;
    // The helper fills in b by default, and this operation has no second vector.
    times.b = {};
    cases.push_back({"-3a",
                     times,
                     {{"a", {}, a, na}, {"-3a", {}, {-3, -6, 0}, r}},
                     0,
                     {"O"},
                     {{"a", "(1;2;0)"}, {"-3a", "(-3;-6;0)"}}});
    // Both arrows end at the same tip here, so only their labels tell them apart.
    SpaceSnapshot once = snapshot(NumberProduct, a);
    once.number = 1;
    once.b = {};
    cases.push_back({"1a is written with its number",
                     once,
                     {{"a", {}, a, na}, {"1a", {}, a, r}},
                     0,
                     {"O"},
                     {{"a", "(1;2;0)"}, {"1a", "(1;2;0)"}}});
    // cos φ = 1 / (√5 · √14) ≈ 0.1195, which gives 83,14° after rounding, hence the ≈ sign.
    cases.push_back({"a·b",
                     snapshot(ScalarProduct, 1.0),
                     {{"a", {}, a, na}, {"b", {}, b, nb}},
                     0,
                     {"O", "φ ≈ 83,14°"},
                     {{"a", "(1;2;0)"}, {"b", "(3;-1;2)"}, {"a·b", "1"}}});
    // The cosine is exactly 0, so the angle is written with = and no decimals.
    cases.push_back({"a·b of perpendicular vectors",
                     snapshot(ScalarProduct, 0.0, {2, 0, 0}, {0, 0, 3}),
                     {{"a", {}, {2, 0, 0}, na}, {"b", {}, {0, 0, 3}, nb}},
                     0,
                     {"O", "φ = 90°"},
                     {{"a", "(2;0;0)"}, {"b", "(0;0;3)"}, {"a·b", "0"}}});
    // A zero vector makes no angle, so there is no φ caption, but its arrow from O to O is still
    // in the scene.
    cases.push_back({"a·b with a zero vector",
                     snapshot(ScalarProduct, 0.0, {}, b),
                     {{"a", {}, {}, na}, {"b", {}, b, nb}},
                     0,
                     {"O"},
                     {{"a", "(0;0;0)"}, {"b", "(3;-1;2)"}, {"a·b", "0"}}});
    // The area is the length of the result: 16 + 4 + 49 = 69, so S = √69.
    cases.push_back({"a×b",
                     snapshot(VectorProduct, Vector3{4, -2, -7}),
                     {{"a", {}, a, na}, {"b", {}, b, nb}, {"a×b", {}, {4, -2, -7}, r}},
                     1,
                     {"O", "S = √69 ≈ 8,31"},
                     {{"a", "(1;2;0)"}, {"b", "(3;-1;2)"}, {"a×b", "(4;-2;-7)"}}});
    // (2, 4, 0) is twice a, so the parallelogram is flat; its face and its caption stay all the
    // same.
    cases.push_back({"a×b of collinear vectors",
                     snapshot(VectorProduct, Vector3{}, a, {2, 4, 0}),
                     {{"a", {}, a, na}, {"b", {}, {2, 4, 0}, nb}, {"a×b", {}, {}, r}},
                     1,
                     {"O", "S = 0"},
                     {{"a", "(1;2;0)"}, {"b", "(2;4;0)"}, {"a×b", "(0;0;0)"}}});
    // The volume in the caption is the absolute value, 23, while the legend keeps the sign of the
    // product. The six faces are those of the parallelepiped.
    SpaceSnapshot mixed = snapshot(MixedProduct, -23.0);
    mixed.c = c;
    cases.push_back({"(a,b,c)",
                     mixed,
                     {{"a", {}, a, na}, {"b", {}, b, nb}, {"c", {}, c, palette::vectorC}},
                     6,
                     {"O", "V = 23"},
                     {{"a", "(1;2;0)"}, {"b", "(3;-1;2)"}, {"c", "(0;1;3)"}, {"(a,b,c)", "-23"}}});
    // 4 + 1 + 9 = 14. The caption shows the root form, and the legend writes the stored double
    // through formatReal, so the expected text is made the same way.
    SpaceSnapshot length = snapshot(Length, std::sqrt(14.0), p, {});
    cases.push_back({"|a|",
                     length,
                     {{"a", {}, p, na}},
                     0,
                     {"O", "|a| = √14 ≈ 3,74"},
                     {{"a", "(2;-1;3)"}, {"|a|", formatReal(std::sqrt(14.0))}}});
    // cos φ = -8 / √(14 · 21) ≈ -0.4666, an obtuse angle. The caption rounds to two decimals,
    // while the legend shows the stored digits.
    cases.push_back({"angle",
                     snapshot(Angle, 117.81207027232, p, q),
                     {{"a", {}, p, na}, {"b", {}, q, nb}},
                     0,
                     {"O", "φ ≈ 117,81°"},
                     {{"a", "(2;-1;3)"}, {"b", "(1;4;-2)"}, {"φ, °", "117,81207027232"}}});
    // |a| = 5, so the result is (3/5, 4/5, 0). Neither fraction is exact in binary, but scaling by
    // a power of two keeps the double, so the exact comparison still holds.
    cases.push_back({"unit vector",
                     snapshot(UnitVector, Vector3{0.6, 0.8, 0}, {3, 4, 0}, {}),
                     {{"a", {}, {3, 4, 0}, na}, {"a/|a|", {}, {0.6, 0.8, 0}, r}},
                     0,
                     {"O"},
                     {{"a", "(3;4;0)"}, {"a/|a|", "(0,6;0,8;0)"}}});
    // The arrow of the projection itself is not listed, because its tip comes from a division and
    // cannot be compared exactly; a test of its own checks it with a tolerance.
    cases.push_back(
        {"projection",
         snapshot(Projection, -8 / std::sqrt(21.0), p, q),
         {{"a", {}, p, na}, {"b", {}, q, nb}},
         0,
         {"O"},
         {{"a", "(2;-1;3)"}, {"b", "(1;4;-2)"}, {"пр_b a", formatReal(-8 / std::sqrt(21.0))}}});
    // The arrow runs between the points and not from O, and it has no label because its name is a
    // caption.
    SpaceSnapshot points = snapshot(PointsVector, Vector3{3, -2, -4}, {}, {});
    points.pointA = pa;
    points.pointB = pb;
    cases.push_back({"AB",
                     points,
                     {{"", pa, pb, r}},
                     0,
                     {"O", "AB"},
                     {{"A", "(1;2;3)"}, {"B", "(4;0;-1)"}, {"AB", "(3;-2;-4)"}}});
    // 3a = (6, -3, 9) and -2b = (-2, -8, 4) add up to (4, -11, 13). The scaled vectors have arrows
    // in their operands' colours but no lines in the legend.
    SpaceSnapshot combination = snapshot(LinearCombination, Vector3{4, -11, 13}, p, q);
    combination.alpha = 3;
    combination.beta = -2;
    cases.push_back({"3a-2b",
                     combination,
                     {{"a", {}, p, na},
                      {"b", {}, q, nb},
                      {"3a", {}, {6, -3, 9}, na},
                      {"-2b", {}, {-2, -8, 4}, nb},
                      {"3a-2b", {}, {4, -11, 13}, r}},
                     0,
                     {"O"},
                     {{"a", "(2;-1;3)"}, {"b", "(1;4;-2)"}, {"3a-2b", "(4;-11;13)"}}});
    // With A at O the sides are a and b, so the area is half of |a × b| = √69. Nothing here is an
    // arrow.
    SpaceSnapshot triangle = snapshot(TriangleArea, std::sqrt(69.0) / 2, {}, {});
    triangle.pointA = {};
    triangle.pointB = a;
    triangle.pointC = b;
    cases.push_back({"triangle",
                     triangle,
                     {},
                     1,
                     {"O", "S = √69/2 ≈ 4,15"},
                     {{"A", "(0;0;0)"},
                      {"B", "(1;2;0)"},
                      {"C", "(3;-1;2)"},
                      {"S", formatReal(std::sqrt(69.0) / 2)}}});
    return cases;
}

using SpaceScene_ = CommaSeparatorTest;

// The fixture matters because the captions and legend values are compared as text with decimal
// commas.
TEST_F(SpaceScene_, EveryOperationHoldsItsFigures) {
    for (const FigureCase& figure : figureCases()) {
        SCOPED_TRACE(figure.name);
        const SpaceScene scene = buildSpaceScene(figure.snapshot);
        for (const ExpectedArrow& expected : figure.arrows) {
            SCOPED_TRACE("arrow «" + expected.label + "»");
            const SceneArrow* arrow = nullptr;
            // Matches the tip as well as the label, since a label may be empty; the start and the
            // colour are checked afterwards, so a mismatch there is reported by itself.
            for (const SceneArrow* candidate : all<SceneArrow>(scene)) {
                if (candidate->label == expected.label &&
                    real(scene, candidate->to) == real(expected.to)) {
                    arrow = candidate;
                }
            }
            // Stops the test here, as the checks below read through the pointer.
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(real(scene, arrow->from), real(expected.from))
                << text(real(scene, arrow->from));
            EXPECT_EQ(arrow->color, expected.color);
        }
        EXPECT_EQ(all<SceneFace>(scene).size(), figure.faces);
        for (const std::string& caption : figure.captions) {
            EXPECT_TRUE(hasCaption(scene, caption)) << caption;
        }
        // Together with the loop above this rules out captions that nobody expected, such as an
        // angle beside a zero vector.
        EXPECT_EQ(scene.captions.size(), figure.captions.size());
        std::vector<std::pair<std::string, std::string>> legend;
        for (const LegendEntry& entry : scene.legend) {
            legend.emplace_back(entry.name, entry.value);
        }
        // Compares names, values and order at once.
        EXPECT_EQ(legend, figure.legend);
        // The axes, and a sentence for them and for every line of the legend at least.
        EXPECT_EQ(all<SceneAxis>(scene).size(), 3u);
        EXPECT_GE(scene.description.size(), scene.legend.size());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the first sentence begins with these words.
        EXPECT_EQ(scene.description.front().rfind("Оси координат x, y и z", 0), 0u);
    }
}

// All inputs are whole, so the tips, the dot products and the area can be compared without a
// tolerance.
TEST_F(SpaceScene_, TheVectorProductIsPerpendicularWithTheParallelogramItMeasures) {
    const SpaceScene scene =
        buildSpaceScene(snapshot(PictureOperation::VectorProduct, Vector3{4, -2, -7}));
    const Real3 ra = real(scene, arrowNamed(scene, "a")->to);
    const Real3 rb = real(scene, arrowNamed(scene, "b")->to);
    const Real3 product = real(scene, arrowNamed(scene, "a×b")->to);
    EXPECT_EQ(product, (Real3{4, -2, -7}));
    EXPECT_EQ(dot(ra, product), 0);
    EXPECT_EQ(dot(rb, product), 0);

    // The face is O, a, a + b, b, and its area is |a×b|.
    const auto faces = all<SceneFace>(scene);
    ASSERT_EQ(faces.size(), 1u);
    const std::vector<ScenePoint>& corners = faces[0]->corners;
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(real(scene, corners[0]), (Real3{}));
    EXPECT_EQ(real(scene, corners[1]), ra);
    EXPECT_EQ(real(scene, corners[2]), (Real3{4, 1, 2}));
    EXPECT_EQ(real(scene, corners[3]), rb);
    // The sides from corner O towards a and b span the face; the length of their cross product is
    // its area, and squaring it avoids the root.
    const Real3 spanned = cross(real(scene, corners[1]) - real(scene, corners[0]),
                                real(scene, corners[3]) - real(scene, corners[0]));
    EXPECT_EQ(dot(spanned, spanned), 69);

    // A right-angle mark at O with one leg along a×b and the other along a.
    const auto marks = all<ScenePolyline>(scene);
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_EQ(marks[0]->points.size(), 3u);
    const Real3 leg1 = real(scene, marks[0]->points[0]);
    const Real3 corner = real(scene, marks[0]->points[1]);
    const Real3 leg2 = real(scene, marks[0]->points[2]);
    // |u × v| / (|u| |v|) is the sine of the angle between them, so the limit does not depend on
    // how long the mark is. Opposite directions count as parallel too.
    const auto parallel = [](Real3 u, Real3 v) {
        const Real3 w = cross(u, v);
        return std::sqrt(dot(w, w)) <= 1e-15L * std::sqrt(dot(u, u) * dot(v, v));
    };
    EXPECT_TRUE(parallel(leg1, product));
    EXPECT_TRUE(parallel(leg2, ra));
    // The middle point is the mark's corner away from O, so the two lines that leave it must also
    // be perpendicular.
    EXPECT_NEAR(static_cast<double>(dot(leg1 - corner, leg2 - corner)), 0, 1e-15);
}

TEST_F(SpaceScene_, TheTriangleIsFilledOnItsVertices) {
    // pointA keeps its default; only the other two vertices are set.
    SpaceSnapshot s = snapshot(PictureOperation::TriangleArea, std::sqrt(69.0) / 2, {}, {});
    s.pointB = a;
    s.pointC = b;
    const SpaceScene scene = buildSpaceScene(s);
    const auto faces = all<SceneFace>(scene);
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(faces[0]->corners.size(), 3u);
    const Real3 A = real(scene, faces[0]->corners[0]);
    const Real3 B = real(scene, faces[0]->corners[1]);
    const Real3 C = real(scene, faces[0]->corners[2]);
    EXPECT_EQ(B, real(a));
    EXPECT_EQ(C, real(b));
    // The cross product of two sides is twice the triangle's area as a length, so its square is 69
    // and not a quarter of it.
    const Real3 twice = cross(B - A, C - A);
    EXPECT_EQ(dot(twice, twice), 69); // S = √69 / 2 ≈ 4,15
    std::vector<std::string> letters;
    // The loop variable hides the function dot inside this loop.
    for (const SceneDot* dot : all<SceneDot>(scene)) {
        letters.push_back(dot->label);
    }
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "C"}));
}

// The arc runs from a to b at one radius, in their plane, through the angle between them.
TEST_F(SpaceScene_, TheScalarProductsArcSpansTheAngle) {
    const SpaceScene scene = buildSpaceScene(snapshot(PictureOperation::ScalarProduct, 1.0));
    const auto arcs = all<ScenePolyline>(scene);
    ASSERT_EQ(arcs.size(), 1u);
    const std::vector<ScenePoint>& points = arcs[0]->points;
    // Enough points to tell an arc from a single chord.
    ASSERT_GE(points.size(), 7u);
    const Real3 first = real(scene, points.front());
    const Real3 last = real(scene, points.back());
    // The radius is not fixed by the test: the first point sets it and the others are compared
    // with it as a ratio.
    const long double radius = std::sqrt(dot(first, first));
    const Real3 normal = cross(real(a), real(b));
    for (const ScenePoint& point : points) {
        const Real3 r = real(scene, point);
        EXPECT_NEAR(static_cast<double>(std::sqrt(dot(r, r)) / radius), 1, 1e-14);
        // A point of the plane through O, a and b has no component along the normal.
        EXPECT_NEAR(static_cast<double>(dot(r, normal)), 0, 1e-13);
    }
    // The quotient is the cosine between the arc's first point and a, with |a| = √5. A value of 1
    // also excludes the opposite direction; below the same is done for b with |b| = √14.
    EXPECT_NEAR(static_cast<double>(dot(first, real(a)) / (radius * std::sqrt(5.0L))), 1, 1e-14);
    EXPECT_NEAR(static_cast<double>(dot(last, real(b)) / (radius * std::sqrt(14.0L))), 1, 1e-14);
}

// The vector projection of a on b with the perpendicular from the tip of a, which meets the
// line of b at a right angle; a projection pointing away from b gets b's line drawn dashed.
TEST_F(SpaceScene_, TheProjectionDropsAPerpendicularOnTheLineOfB) {
    const SpaceScene scene =
        buildSpaceScene(snapshot(PictureOperation::Projection, -8 / std::sqrt(21.0), p, q));
    // The arrow in the scene is labelled differently from the legend's entry for the number.
    const SceneArrow* projection = arrowNamed(scene, "пр a");
    ASSERT_NE(projection, nullptr);
    const Real3 foot = real(scene, projection->to);
    // The factor is a · b / |b|² = -8 / 21, so the foot is (-8/21, -32/21, 16/21), on the far side
    // of O from b.
    const long double k = -8.0L / 21;
    EXPECT_NEAR(static_cast<double>(foot.x), static_cast<double>(k * 1), 1e-15);
    EXPECT_NEAR(static_cast<double>(foot.y), static_cast<double>(k * 4), 1e-15);
    EXPECT_NEAR(static_cast<double>(foot.z), static_cast<double>(k * -2), 1e-15);
    bool perpendicularFound = false;
    bool lineOfB = false;
    for (const SceneSegment* segment : all<SceneSegment>(scene)) {
        const Real3 from = real(scene, segment->from);
        const Real3 to = real(scene, segment->to);
        // The segment must start at exactly the point where the projection ends and finish at the
        // tip of a, so this comparison has no tolerance.
        if (from == foot && to == real(p)) {
            perpendicularFound = true;
            EXPECT_TRUE(segment->dashed);
            EXPECT_NEAR(static_cast<double>(dot(to - from, real(q))), 0, 1e-14);
        }
        if (segment->dashed && dot(from, real(q)) < 0 &&
            std::fabs(from.x / 1 - from.y / 4) < 1e-15L) {
            lineOfB = true;
        }
    }
    EXPECT_TRUE(perpendicularFound);
    EXPECT_TRUE(lineOfB);
    EXPECT_EQ(all<ScenePolyline>(scene).size(), 1u); // the right-angle mark
}

// The extent is a long double so that it can be larger than DBL_MAX; the expected step is mantissa
// · 10^exponent.
struct StepCase {
    const char* name;
    long double extent;
    unsigned mantissa;
    int exponent;
};

TEST(SceneTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    // In these cases the step is the smallest that goes into the extent at most four times: 20 / 5
    // = 4 gives 5, but 21 / 5 = 4.2 is too many, so 21 gives 10. Keeping the mantissa and exponent
    // apart lets a step be 2E308, which no double holds.
    const StepCase cases[] = {
        {"1 → 0,5", 1, 5, -1},
        {"3 → 1", 3, 1, 0},
        {"4 → 1", 4, 1, 0},
        {"7 → 2", 7, 2, 0},
        {"8 → 2", 8, 2, 0},
        {"10 → 5", 10, 5, 0},
        {"20 → 5", 20, 5, 0},
        {"21 → 10", 21, 1, 1},
        {"1e300 → 5e299", 1e300L, 5, 299},
        {"4e-320 → 1e-320", 4e-320L, 1, -320},
        {"3 × DBL_MAX → 2e308", 3.0L * DBL_MAX, 2, 308},
    };
    for (const StepCase& c : cases) {
        const TickStep step = tickStepFor(c.extent);
        EXPECT_EQ(step.mantissa, c.mantissa) << c.name;
        EXPECT_EQ(step.exponent, c.exponent) << c.name;
    }
}

// Whatever the data, the ticks are whole multiples of the step along their axis, a few of
// them, none at O, and written as the multiple they are.
TEST_F(SpaceScene_, TicksAreMultiplesOfTheStepAlongEachAxis) {
    for (const NamedSnapshot& sample : extremeSnapshots()) {
        SCOPED_TRACE(sample.name);
        const SpaceScene scene = buildSpaceScene(sample.snapshot);
        const TickStep step = scene.tickStep;
        ASSERT_TRUE(step.mantissa == 1 || step.mantissa == 2 || step.mantissa == 5);
        const auto axes = all<SceneAxis>(scene);
        ASSERT_EQ(axes.size(), 3u);
        // The axes must come in the order x, y, z, since i picks both the letter and the
        // coordinate.
        for (int i = 0; i < 3; ++i) {
            const SceneAxis& axis = *axes[i];
            EXPECT_EQ(axis.letter, std::string(1, "xyz"[i]));
            EXPECT_GE(axis.ticks.size(), 2u);
            EXPECT_LE(axis.ticks.size(), 10u);
            for (const SceneTick& tick : axis.ticks) {
                const double coordinates[] = {tick.at.x, tick.at.y, tick.at.z};
                const double along = coordinates[i];
                // The two other coordinates, taken cyclically, must be exactly 0, so the tick lies
                // on its own axis.
                EXPECT_EQ(coordinates[(i + 1) % 3], 0);
                EXPECT_EQ(coordinates[(i + 2) % 3], 0);
                // Both are in scene units, so the quotient is the number of steps from O, negative
                // on the negative half.
                const double multiple = along / axis.tickSpacing;
                const long long k = std::llround(multiple);
                EXPECT_NEAR(multiple, static_cast<double>(k), 1e-9);
                EXPECT_NE(k, 0);
                // The text is built from whole numbers and never from the scaled position. With k
                // = -3 and a step of 2 · 10^1, the digits are 6 and the exponent 1, which is -60.
                EXPECT_EQ(tick.text,
                          decimalText(k < 0,
                                      static_cast<std::uint64_t>(std::llabs(k)) * step.mantissa,
                                      step.exponent));
            }
        }
    }
}

double largestCoordinate(const ScenePoint& p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

// Extreme data gives scene points of a few units at most, all finite, and a ball of finite
// positive radius: the scaling took the magnitudes out.
TEST(SpaceSceneExtremes, EveryPointIsFiniteAndOfAFewUnits) {
    // Gathers the points of the whole scene first and checks them in one loop, so each kind of
    // shape only has to say where its points are.
    for (const NamedSnapshot& sample : extremeSnapshots()) {
        SCOPED_TRACE(sample.name);
        const SpaceScene scene = buildSpaceScene(sample.snapshot);
        std::vector<ScenePoint> points;
        for (const ScenePrimitive& primitive : scene.primitives) {
            points.push_back(primitive.depthAnchor);
            // The last branch takes the axis without naming it. A new shape type in the variant
            // would land there and fail to compile unless it had the same members, so give it a
            // branch of its own.
            std::visit(
                [&](const auto& shape) {
                    using T = std::decay_t<decltype(shape)>;
                    if constexpr (std::is_same_v<T, SceneArrow> ||
                                  std::is_same_v<T, SceneSegment>) {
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
                        for (const SceneTick& tick : shape.ticks) {
                            points.push_back(tick.at);
                        }
                    }
                },
                primitive.shape);
        }
        // away and along are directions rather than positions, but they must be finite and small
        // as well.
        for (const SceneCaption& caption : scene.captions) {
            points.push_back(caption.at);
            points.push_back(caption.away);
            points.push_back(caption.along);
        }
        for (const ScenePoint& point : points) {
            // Finiteness comes first, because comparisons with a NaN are false and the largest
            // coordinate could hide one.
            ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z));
            ASSERT_LE(largestCoordinate(point), 4);
        }
        EXPECT_TRUE(std::isfinite(scene.bounds.radius));
        // The lower limit keeps the ball from shrinking to nothing, even for a snapshot whose
        // vectors are tiny or zero.
        EXPECT_GT(scene.bounds.radius, 0.1);
        for (const LegendEntry& entry : scene.legend) {
            EXPECT_FALSE(entry.value.empty());
        }
    }
}

} // namespace
} // namespace vectors
