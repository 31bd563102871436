#include "space_picture/space_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vectors {

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

// Into [0, 360); fmod is exact, so whole steps come back to the very same double.
double normalisedAzimuth(double degrees) {
    double result = std::fmod(degrees, 360.0);
    if (result < 0) {
        result += 360;
    }
    // fmod of a tiny negative value plus 360 rounds to 360 itself.
    return result >= 360 ? 0 : result;
}

} // namespace

double SpaceView::zoom() const {
    return std::exp2(zoomSteps_ / 4.0);
}

void SpaceView::turnBySteps(int right, int down) {
    turn(right * turnStep, down * turnStep);
}

void SpaceView::drag(double rightPixels, double downPixels) {
    turn(rightPixels * degreesPerPixel, downPixels * degreesPerPixel);
}

void SpaceView::turn(double rightDegrees, double downDegrees) {
    // A drag event can carry anything; a non-finite amount turns nothing.
    if (std::isfinite(rightDegrees)) {
        azimuth_ = normalisedAzimuth(azimuth_ - rightDegrees);
    }
    if (std::isfinite(downDegrees)) {
        elevation_ = std::clamp(elevation_ + downDegrees, -maxElevation, maxElevation);
    }
}

void SpaceView::zoomBy(int steps) {
    // Added in a wider type, so that no count of steps overflows.
    const long long wanted = static_cast<long long>(zoomSteps_) + steps;
    zoomSteps_ = static_cast<int>(std::clamp<long long>(wanted, minZoomSteps, maxZoomSteps));
}

void SpaceView::reset() {
    *this = SpaceView{};
}

ViewRotation SpaceView::rotation() const {
    const double phi = azimuth_ * radiansPerDegree;
    const double theta = elevation_ * radiansPerDegree;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double cosTheta = std::cos(theta);
    const double sinTheta = std::sin(theta);
    // toward = (cos θ cos φ, cos θ sin φ, sin θ); right is horizontal, perpendicular to it;
    // up = toward × right, which keeps z upright (its z component cos θ is never negative).
    return ViewRotation{{
        ScenePoint{-sinPhi, cosPhi, 0},
        ScenePoint{-sinTheta * cosPhi, -sinTheta * sinPhi, cosTheta},
        ScenePoint{cosTheta * cosPhi, cosTheta * sinPhi, sinTheta},
    }};
}

} // namespace vectors
