#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "space_picture/scene_projection.h"
#include "support/core_test_support.h"
#include "support/space_snapshots.h"

namespace vectors {
namespace {

using namespace vectors::test;

// The views a fitting must hold in: every 30° of azimuth at elevations from the bottom to
// the top, and the default one.
std::vector<SpaceView> sweptViews() {
    std::vector<SpaceView> views{SpaceView{}};
    for (int right = 0; right < 24; right += 2) {
        for (int down = -8; down <= 6; down += 2) {
            SpaceView view;
            view.turnBySteps(right, down);
            views.push_back(view);
        }
    }
    return views;
}

// Every point drawn, with the room it takes around it (a disc's radius).
struct Reach {
    PicturePoint at;
    double room;
};

std::vector<Reach> reaches(const Picture& picture) {
    std::vector<Reach> result;
    for (const PictureShape& shape : picture.shapes) {
        if (const auto* stroke = std::get_if<PictureStroke>(&shape)) {
            for (const PicturePoint& p : stroke->points) {
                result.push_back({p, stroke->width / 2});
            }
        } else if (const auto* fill = std::get_if<PictureFill>(&shape)) {
            for (const PicturePoint& p : fill->corners) {
                result.push_back({p, 0});
            }
        } else {
            const auto& disc = std::get<PictureDisc>(shape);
            result.push_back({disc.centre, disc.radius});
        }
    }
    for (const PictureLabel& label : picture.labels) {
        result.push_back({label.anchor, 0});
    }
    return result;
}

::testing::AssertionResult insideMargin(const Picture& picture, const Viewport& viewport) {
    if (picture.shapes.size() < 6) {
        return ::testing::AssertionFailure() << "only " << picture.shapes.size() << " shapes";
    }
    for (const Reach& r : reaches(picture)) {
        const bool finite = std::isfinite(r.at.x) && std::isfinite(r.at.y);
        const double left = viewport.left + viewport.margin;
        const double top = viewport.top + viewport.margin;
        const double right = viewport.left + viewport.width - viewport.margin;
        const double bottom = viewport.top + viewport.height - viewport.margin;
        if (!finite || r.at.x - r.room < left || r.at.x + r.room > right || r.at.y - r.room < top ||
            r.at.y + r.room > bottom) {
            return ::testing::AssertionFailure()
                   << "point (" << r.at.x << ", " << r.at.y << ") with room " << r.room
                   << " outside " << left << ".." << right << " × " << top << ".." << bottom;
        }
    }
    for (const PictureShape& shape : picture.shapes) {
        const auto* fill = std::get_if<PictureFill>(&shape);
        if (fill && !(fill->opacity > 0 && fill->opacity <= 1)) {
            return ::testing::AssertionFailure() << "opacity " << fill->opacity;
        }
    }
    return ::testing::AssertionSuccess();
}

const Viewport viewports[] = {
    {0, 0, 640, 512, 24}, // the window at scale 2 on a 1280 × 1024 screen
    {10, 30, 300, 200, 20},
    {0, 0, 90, 400, 12},
};

TEST(SceneProjection, FittingKeepsEverythingInsideTheMarginForExtremeData) {
    const std::vector<SpaceView> views = sweptViews();
    for (const NamedSnapshot& sample : extremeSnapshots()) {
        SCOPED_TRACE(sample.name);
        const SpaceScene scene = buildSpaceScene(sample.snapshot);
        for (const Viewport& viewport : viewports) {
            for (const SpaceView& view : views) {
                const Picture picture = projectScene(scene, view, viewport);
                ASSERT_TRUE(insideMargin(picture, viewport))
                    << "viewport " << viewport.width << "×" << viewport.height << ", azimuth "
                    << view.azimuth() << ", elevation " << view.elevation();
            }
        }
    }
}

// Random vectors of every magnitude and sign, random numbers, every operation, random views:
// the same holds.
TEST(SceneProjection, FittingHoldsForRandomMagnitudes) {
    std::mt19937_64 engine(27);
    const auto coordinate = [&engine] {
        const std::uint64_t bits = engine();
        switch (bits % 5) {
        case 0:
            return 0.0;
        case 1:
            return static_cast<double>(static_cast<int>(bits >> 8) % 21 - 10);
        default: {
            // A random finite double of any exponent.
            double value;
            const std::uint64_t pattern = engine();
            std::memcpy(&value, &pattern, sizeof value);
            return std::isfinite(value) ? value : 1.0;
        }
        }
    };
    const auto vector = [&] { return Vector3{coordinate(), coordinate(), coordinate()}; };
    const Viewport viewport = viewports[0];
    for (int i = 0; i < 3000; ++i) {
        const PictureOperation operation =
            everyPictureOperation[engine() % std::size(everyPictureOperation)];
        const SpaceSnapshot s = snapshotOf(operation, vector(), vector(), vector(), coordinate(),
                                           vector(), coordinate());
        SpaceView view;
        view.drag(static_cast<double>(engine() % 1440), static_cast<double>(engine() % 400) - 200);
        const Picture picture = projectScene(buildSpaceScene(s), view, viewport);
        ASSERT_TRUE(insideMargin(picture, viewport)) << "case " << i;
    }
}

PicturePoint tipOf(const Picture& picture, std::size_t axis) {
    // Each axis is a line and a head, in the order x, y, z (they share the frame layer and
    // are sorted by depth, so look them up by their letters instead).
    for (const PictureLabel& label : picture.labels) {
        if (label.text == std::string(1, "xyz"[axis])) {
            return label.anchor;
        }
    }
    return {};
}

const PictureLabel* labelNamed(const Picture& picture, const std::string& text) {
    for (const PictureLabel& label : picture.labels) {
        if (label.text == text) {
            return &label;
        }
    }
    return nullptr;
}

// On the picture (y downwards): z straight up from O, y to the right, x down to the left.
TEST(SceneProjection, TheDefaultViewDrawsTheAxesAsAtSchool) {
    SpaceSnapshot s;
    s.operation = PictureOperation::Sum;
    const SpaceScene scene = buildSpaceScene(s);
    const Picture picture = projectScene(scene, SpaceView{}, viewports[0]);
    const PictureLabel* origin = labelNamed(picture, "O");
    ASSERT_NE(origin, nullptr);
    const PicturePoint o = origin->anchor;
    const PicturePoint x = tipOf(picture, 0);
    const PicturePoint y = tipOf(picture, 1);
    const PicturePoint z = tipOf(picture, 2);
    EXPECT_NEAR(z.x, o.x, 1e-9);
    EXPECT_LT(z.y, o.y - 100);
    EXPECT_GT(y.x, o.x + 100);
    EXPECT_LT(std::fabs(y.y - o.y), (y.x - o.x) * 0.2);
    EXPECT_LT(x.x, o.x - 30);
    EXPECT_GT(x.y, o.y + 30);
}

TEST(SceneProjection, ZoomScalesAboutTheCentre) {
    SpaceSnapshot s;
    s.operation = PictureOperation::VectorProduct;
    s.a = {1, 2, 0};
    s.b = {3, -1, 2};
    s.result = Vector3{4, -2, -7};
    const SpaceScene scene = buildSpaceScene(s);
    SpaceView zoomed;
    zoomed.zoomBy(4);
    const Picture one = projectScene(scene, SpaceView{}, viewports[0]);
    const Picture two = projectScene(scene, zoomed, viewports[0]);
    EXPECT_DOUBLE_EQ(two.scale, 2 * one.scale);
    const PicturePoint o1 = labelNamed(one, "O")->anchor;
    const PicturePoint o2 = labelNamed(two, "O")->anchor;
    EXPECT_NEAR(o2.x - two.centre.x, 2 * (o1.x - one.centre.x), 1e-9);
    EXPECT_NEAR(o2.y - two.centre.y, 2 * (o1.y - one.centre.y), 1e-9);
}

// A hand-made scene: a face at z = 1 and one at z = -1, seen from above, with a frame line
// nearer than both.
SpaceScene twoFaces() {
    SpaceScene scene;
    const auto square = [](double z, RgbColor color) {
        return ScenePrimitive{SceneFace{{{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}}, color, 0.5},
                              {0.5, 0.5, z},
                              1,
                              false};
    };
    scene.primitives.push_back(square(1, clRed));
    scene.primitives.push_back(square(-1, clNavy));
    scene.primitives.push_back({SceneSegment{{0, 0, 2}, {1, 1, 2}, clGray, 1, false, std::nullopt},
                                {0.5, 0.5, 2},
                                0,
                                false});
    scene.bounds = {{0.5, 0.5, 0}, 2.5};
    return scene;
}

std::vector<RgbColor> fillColors(const Picture& picture) {
    std::vector<RgbColor> colors;
    for (const PictureShape& shape : picture.shapes) {
        if (const auto* fill = std::get_if<PictureFill>(&shape)) {
            colors.push_back(fill->color);
        }
    }
    return colors;
}

TEST(SceneProjection, FarPartsArePaintedFirstLayerByLayer) {
    const SpaceScene scene = twoFaces();
    SpaceView above;
    above.turnBySteps(0, 10);
    SpaceView below;
    below.turnBySteps(0, -10);
    const Picture fromAbove = projectScene(scene, above, viewports[0]);
    const Picture fromBelow = projectScene(scene, below, viewports[0]);
    EXPECT_EQ(fillColors(fromAbove), (std::vector<RgbColor>{clNavy, clRed}));
    EXPECT_EQ(fillColors(fromBelow), (std::vector<RgbColor>{clRed, clNavy}));
    // The frame's line comes first in both, though it is the nearest from above.
    EXPECT_TRUE(std::holds_alternative<PictureStroke>(fromAbove.shapes.front()));
    EXPECT_TRUE(std::holds_alternative<PictureStroke>(fromBelow.shapes.front()));
}

TEST(SceneProjection, FarLinesAndFacesAreLighter) {
    SpaceScene scene;
    const auto line = [](double z) {
        return ScenePrimitive{SceneSegment{{0, 0, z}, {1, 0, z}, clNavy, 1, false, std::nullopt},
                              {0.5, 0, z},
                              1,
                              true};
    };
    scene.primitives = {line(1), line(-1)};
    scene.primitives.push_back(
        {SceneFace{{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, clNavy, 0.4}, {0.5, 0.3, 1}, 1, true});
    scene.primitives.push_back(
        {SceneFace{{{0, 0, -1}, {1, 0, -1}, {1, 1, -1}}, clNavy, 0.4}, {0.5, 0.3, -1}, 1, true});
    scene.bounds = {{0.5, 0.5, 0}, 1};
    SpaceView above;
    above.turnBySteps(0, 10);
    const Picture picture = projectScene(scene, above, viewports[0]);
    std::vector<RgbColor> lines;
    std::vector<double> opacities;
    for (const PictureShape& shape : picture.shapes) {
        if (const auto* stroke = std::get_if<PictureStroke>(&shape)) {
            lines.push_back(stroke->color);
        } else if (const auto* fill = std::get_if<PictureFill>(&shape)) {
            opacities.push_back(fill->opacity);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(opacities.size(), 2u);
    // From above the line at z = -1 is the farthest point of the ball: it comes first and is
    // faded most; the one at z = 1, the nearest, keeps its colour.
    EXPECT_EQ(lines[1], clNavy);
    EXPECT_GT(lines[0].blue, clNavy.blue);
    EXPECT_GT(lines[0].red, 100);
    EXPECT_LT(opacities[0], opacities[1]);
    EXPECT_DOUBLE_EQ(opacities[1], 0.4);
}

// The unit cube as a mixed product: seen from the side of a + b + c the hidden corner is O,
// whose edges are the arrows a, b, c; seen from the other side the three edges meeting at
// a + b + c are hidden and dashed.
TEST(SceneProjection, HiddenEdgesOfTheParallelepipedAreDashed) {
    SpaceSnapshot s;
    s.operation = PictureOperation::MixedProduct;
    s.a = {1, 0, 0};
    s.b = {0, 1, 0};
    s.c = {0, 0, 1};
    s.result = 1.0;
    const SpaceScene scene = buildSpaceScene(s);
    const auto dashedEdges = [&](const SpaceView& view) {
        const Picture picture = projectScene(scene, view, viewports[0]);
        int dashed = 0;
        for (const PictureShape& shape : picture.shapes) {
            const auto* stroke = std::get_if<PictureStroke>(&shape);
            // The edges are the helper's grey, faded or not; drop lines and axes are in the
            // frame and reach the xy-plane or the axes' ends.
            if (stroke && stroke->dashed && stroke->width == 1 && stroke->points.size() == 2) {
                ++dashed;
            }
        }
        return dashed;
    };
    // (The cube has no drop lines: a and b lie in the xy-plane, c on the z axis.)
    SpaceView front; // azimuth 20, elevation 20: from the side of (1, 1, 1)
    SpaceView back;
    back.turnBySteps(12, -3); // azimuth 200, elevation -25: from the side of (-1, -1, -1)
    EXPECT_EQ(dashedEdges(front), 0);
    EXPECT_EQ(dashedEdges(back), 3);
}

// m·a over a: the longer vector first and wider, the shorter over it, in every view.
TEST(SceneProjection, TheShorterOfTwoVectorsOnOneLineIsDrawnOverTheLonger) {
    SpaceSnapshot s;
    s.operation = PictureOperation::NumberProduct;
    s.a = {1, 2, 0};
    s.number = 3;
    s.result = Vector3{3, 6, 0};
    const SpaceScene scene = buildSpaceScene(s);
    for (const SpaceView& view : sweptViews()) {
        const Picture picture = projectScene(scene, view, viewports[0]);
        int result = -1;
        int a = -1;
        for (std::size_t i = 0; i < picture.shapes.size(); ++i) {
            if (const auto* stroke = std::get_if<PictureStroke>(&picture.shapes[i])) {
                if (stroke->color == palette::result) {
                    result = static_cast<int>(i);
                    EXPECT_GT(stroke->width, 2);
                } else if (stroke->color == palette::vectorA) {
                    a = static_cast<int>(i);
                }
            }
        }
        ASSERT_GE(result, 0);
        EXPECT_GT(a, result);
    }
}

// Turning rebuilds nothing: the scene is only read, and projecting it again for a view gives
// the same picture as before.
TEST(SceneProjection, ProjectingAgainGivesTheSamePicture) {
    SpaceSnapshot s;
    s.operation = PictureOperation::MixedProduct;
    s.a = {1, 2, 0};
    s.b = {3, -1, 2};
    s.c = {0, 1, 3};
    s.result = -23.0;
    const SpaceScene scene = buildSpaceScene(s);
    SpaceView view;
    const Picture first = projectScene(scene, view, viewports[0]);
    view.turnBySteps(5, 2);
    const Picture turned = projectScene(scene, view, viewports[0]);
    view.turnBySteps(-5, -2);
    const Picture back = projectScene(scene, view, viewports[0]);
    ASSERT_EQ(first.shapes.size(), back.shapes.size());
    ASSERT_EQ(first.labels.size(), back.labels.size());
    for (std::size_t i = 0; i < first.labels.size(); ++i) {
        EXPECT_EQ(first.labels[i].text, back.labels[i].text);
        EXPECT_NEAR(first.labels[i].anchor.x, back.labels[i].anchor.x, 1e-9);
        EXPECT_NEAR(first.labels[i].anchor.y, back.labels[i].anchor.y, 1e-9);
    }
    EXPECT_NE(labelNamed(first, "a")->anchor.x, labelNamed(turned, "a")->anchor.x);
}

struct PlacementCase {
    const char* name;
    PicturePoint away;
    LabelBox box;
};

TEST(SceneProjection, LabelsStandBesideTheirAnchors) {
    // A text of 20 by 10 pixels at (100, 50), labelGap 3 pixels off.
    const PlacementCase cases[] = {
        {"to the right", {1, 0}, {103, 45, 20, 10}}, {"to the left", {-1, 0}, {77, 45, 20, 10}},
        {"above", {0, -1}, {90, 37, 20, 10}},        {"below", {0, 1}, {90, 53, 20, 10}},
        {"centred", {0, 0}, {90, 45, 20, 10}},
    };
    for (const PlacementCase& c : cases) {
        const LabelBox box = placeLabel({{100, 50}, c.away, "t", clBlack, false}, 20, 10);
        EXPECT_DOUBLE_EQ(box.left, c.box.left) << c.name;
        EXPECT_DOUBLE_EQ(box.top, c.box.top) << c.name;
        EXPECT_DOUBLE_EQ(box.width, c.box.width) << c.name;
        EXPECT_DOUBLE_EQ(box.height, c.box.height) << c.name;
    }
    // Any other way, the box stays at least the gap away from the anchor, on that side.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double angle = degrees * 3.14159265358979323846 / 180;
        const PicturePoint away{std::cos(angle), std::sin(angle)};
        const LabelBox box = placeLabel({{100, 50}, away, "t", clBlack, false}, 20, 10);
        const double dx = std::max({box.left - 100, 0.0, 100 - (box.left + box.width)});
        const double dy = std::max({box.top - 50, 0.0, 50 - (box.top + box.height)});
        EXPECT_GE(std::hypot(dx, dy), labelGap - 1e-9) << degrees << "°";
        const double towardBox =
            (box.left + box.width / 2 - 100) * away.x + (box.top + box.height / 2 - 50) * away.y;
        EXPECT_GT(towardBox, 0) << degrees << "°";
    }
}

} // namespace
} // namespace vectors
