#pragma once
// How the space picture looks at its scene: an orthographic view from a direction given by an
// azimuth (around z) and an elevation (above the xy-plane), with a zoom on top of the scale
// that fits the scene into the picture. The view only turns: z stays upright on the screen,
// and the rotation is a proper one (determinant +1), so the axes keep their right-handed order
// in every view.

#include <array>

namespace vectors {

// A point or direction of the scene, in the scene's own units (see space_scene.h).
struct ScenePoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The rows are the screen's right and up directions and the direction toward the viewer, in
// scene coordinates; right × up = toward, so the rows form a right-handed orthonormal basis.
struct ViewRotation {
    std::array<ScenePoint, 3> rows;
    const ScenePoint& right() const { return rows[0]; }
    const ScenePoint& up() const { return rows[1]; }
    const ScenePoint& toward() const { return rows[2]; }
};

// Angles in degrees. The keys and the mouse act as if they moved the scene itself: Right or a
// drag to the right turns its front to the right (the viewer goes round it the other way), Down
// or a drag downwards tips its top toward the viewer (the view rises).
class SpaceView {
public:
    // Close to the school drawing: z up, y to the right and a little down, x toward the viewer
    // and down to the left at about 45°.
    static constexpr double defaultAzimuth = 20;
    static constexpr double defaultElevation = 20;
    // The view never passes over the top or under the bottom, where z would turn upside down;
    // at ±90 it looks straight down or up the z axis.
    static constexpr double maxElevation = 90;
    // One press of an arrow key; 24 presses are a full turn.
    static constexpr double turnStep = 15;
    static constexpr double degreesPerPixel = 0.5;
    // One notch of the wheel, or one press of + or -, multiplies the size by 2^(1/4).
    static constexpr int minZoomSteps = -8;
    static constexpr int maxZoomSteps = 16;

    double azimuth() const { return azimuth_; }     // [0, 360)
    double elevation() const { return elevation_; } // [-90, 90]
    int zoomSteps() const { return zoomSteps_; }
    // The factor on the fitting scale: 2^(zoomSteps / 4).
    double zoom() const;

    // Arrow keys: steps to the right (negative: left) and downwards (negative: up).
    void turnBySteps(int right, int down);
    // A drag of the left button by so many pixels (x to the right, y downwards).
    void drag(double rightPixels, double downPixels);
    // Wheel notches or + and - presses, in (positive) or out; held within the limits.
    void zoomBy(int steps);
    // Home: the default view at zoom 1.
    void reset();

    ViewRotation rotation() const;

private:
    void turn(double rightDegrees, double downDegrees);

    double azimuth_ = defaultAzimuth;
    double elevation_ = defaultElevation;
    int zoomSteps_ = 0;
};

} // namespace vectors
