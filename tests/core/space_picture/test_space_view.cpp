#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "space_picture/space_view.h"

namespace vectors {
namespace {

double dot(const ScenePoint& p, const ScenePoint& q) {
    return p.x * q.x + p.y * q.y + p.z * q.z;
}

double determinant(const ViewRotation& r) {
    const ScenePoint& a = r.rows[0];
    const ScenePoint& b = r.rows[1];
    const ScenePoint& c = r.rows[2];
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
           a.z * (b.x * c.y - b.y * c.x);
}

// Where a unit step along a scene axis goes on the screen: to the right and upwards.
struct Screen {
    double right;
    double up;
};

Screen onScreen(const SpaceView& view, const ScenePoint& axis) {
    const ViewRotation r = view.rotation();
    return {dot(r.right(), axis), dot(r.up(), axis)};
}

constexpr double degrees = 180 / 3.14159265358979323846;

TEST(SpaceView, DefaultViewIsTheSchoolOne) {
    const SpaceView view;
    const Screen x = onScreen(view, {1, 0, 0});
    const Screen y = onScreen(view, {0, 1, 0});
    const Screen z = onScreen(view, {0, 0, 1});
    // z straight up.
    EXPECT_NEAR(z.right, 0, 1e-15);
    EXPECT_GT(z.up, 0.9);
    // y to the right, within 10° of the horizontal.
    EXPECT_GT(y.right, 0.9);
    EXPECT_LT(std::fabs(std::atan2(y.up, y.right) * degrees), 10);
    // x down to the left, between 30° and 60° below the horizontal, and shortened as a
    // direction toward the viewer is.
    EXPECT_LT(x.right, 0);
    EXPECT_LT(x.up, 0);
    const double below = std::atan2(-x.up, -x.right) * degrees;
    EXPECT_GT(below, 30);
    EXPECT_LT(below, 60);
    EXPECT_LT(std::hypot(x.right, x.up), 0.7);
    // And x does come toward the viewer.
    EXPECT_GT(dot(view.rotation().toward(), {1, 0, 0}), 0);
}

// Every view a student can reach: each azimuth step with every elevation, those beyond the
// limits included (they are held at ±90), by keys and by drags of any size.
std::vector<SpaceView> reachableViews() {
    std::vector<SpaceView> views;
    for (int right = 0; right < 48; ++right) {
        for (int down = -10; down <= 10; ++down) {
            SpaceView view;
            view.turnBySteps(right, down);
            views.push_back(view);
            SpaceView dragged;
            dragged.drag(right * 7.3, down * 11.9);
            views.push_back(dragged);
        }
    }
    SpaceView far;
    far.drag(-1e9, 1e9);
    views.push_back(far);
    SpaceView nothing;
    nothing.drag(NAN, INFINITY);
    views.push_back(nothing);
    return views;
}

TEST(SpaceView, EveryReachableViewIsAProperRotationWithZUpright) {
    for (const SpaceView& view : reachableViews()) {
        SCOPED_TRACE("azimuth " + std::to_string(view.azimuth()) + ", elevation " +
                     std::to_string(view.elevation()));
        const ViewRotation r = view.rotation();
        EXPECT_NEAR(determinant(r), 1, 1e-14);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(dot(r.rows[i], r.rows[j]), i == j ? 1 : 0, 1e-14);
            }
        }
        // z never points down the screen.
        EXPECT_GE(onScreen(view, {0, 0, 1}).up, 0);
        EXPECT_GE(view.elevation(), -SpaceView::maxElevation);
        EXPECT_LE(view.elevation(), SpaceView::maxElevation);
        EXPECT_GE(view.azimuth(), 0);
        EXPECT_LT(view.azimuth(), 360);
    }
}

// A full turn made of single presses (one step each way: right for positive counts) or drags,
// after tipping the view down by a few steps, which are undone at the end.
struct TurnCase {
    const char* name;
    int presses;
    int drags;
    double pixelsPerDrag;
    int downFirst;
};

const TurnCase fullTurns[] = {
    {"24 presses of Right", 24, 0, 0, 0},
    {"24 presses of Left", -24, 0, 0, 0},
    {"72 presses of Right", 72, 0, 0, 0},
    {"a drag of 720 pixels to the right", 0, 1, 720, 0},
    {"720 drags of a pixel to the left", 0, 720, -1, 0},
    {"Down 3, 24 presses of Right, Up 3", 24, 0, 0, 3},
};

TEST(SpaceView, AFullTurnComesBackToTheStart) {
    const SpaceView start;
    for (const TurnCase& c : fullTurns) {
        SCOPED_TRACE(c.name);
        SpaceView view;
        view.turnBySteps(0, c.downFirst);
        for (int i = 0; i < std::abs(c.presses); ++i) {
            view.turnBySteps(c.presses > 0 ? 1 : -1, 0);
        }
        for (int i = 0; i < c.drags; ++i) {
            view.drag(c.pixelsPerDrag, 0);
        }
        view.turnBySteps(0, -c.downFirst);
        EXPECT_EQ(view.azimuth(), start.azimuth());
        EXPECT_EQ(view.elevation(), start.elevation());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(view.rotation().rows[i].x, start.rotation().rows[i].x, 1e-15);
            EXPECT_NEAR(view.rotation().rows[i].y, start.rotation().rows[i].y, 1e-15);
            EXPECT_NEAR(view.rotation().rows[i].z, start.rotation().rows[i].z, 1e-15);
        }
    }
}

TEST(SpaceView, ElevationStopsAtTheTopAndTheBottom) {
    SpaceView view;
    view.turnBySteps(0, 100);
    EXPECT_EQ(view.elevation(), 90);
    // Straight down on the xy-plane: x down the screen, y to the right, as seen from above.
    EXPECT_NEAR(onScreen(view, {0, 0, 1}).up, 0, 1e-15);
    view.turnBySteps(0, -1);
    EXPECT_EQ(view.elevation(), 75);
    view.drag(0, -1e6);
    EXPECT_EQ(view.elevation(), -90);
}

// The keys and the mouse move the scene itself: its front goes the way of the press.
TEST(SpaceView, RightAndDownMoveTheFrontOfTheScene) {
    const SpaceView start;
    const ScenePoint front = start.rotation().toward();
    SpaceView right;
    right.turnBySteps(1, 0);
    EXPECT_GT(onScreen(right, front).right, 0.1);
    SpaceView dragged;
    dragged.drag(30, 0);
    EXPECT_GT(onScreen(dragged, front).right, 0.1);
    // Down tips the top toward the viewer: the view rises.
    SpaceView down;
    down.turnBySteps(0, 1);
    EXPECT_LT(onScreen(down, front).up, -0.1);
    EXPECT_GT(down.elevation(), start.elevation());
}

TEST(SpaceView, ZoomStepsAreHeldWithinTheLimitsAndHomeResetsAll) {
    SpaceView view;
    view.zoomBy(4);
    EXPECT_DOUBLE_EQ(view.zoom(), 2);
    view.zoomBy(-8);
    EXPECT_DOUBLE_EQ(view.zoom(), 0.5);
    view.zoomBy(1 << 30);
    view.zoomBy(1 << 30);
    EXPECT_EQ(view.zoomSteps(), SpaceView::maxZoomSteps);
    view.zoomBy(-(1 << 30));
    view.zoomBy(-(1 << 30));
    EXPECT_EQ(view.zoomSteps(), SpaceView::minZoomSteps);
    view.turnBySteps(5, -2);
    view.reset();
    EXPECT_EQ(view.zoomSteps(), 0);
    EXPECT_EQ(view.zoom(), 1);
    EXPECT_EQ(view.azimuth(), SpaceView::defaultAzimuth);
    EXPECT_EQ(view.elevation(), SpaceView::defaultElevation);
}

} // namespace
} // namespace vectors
