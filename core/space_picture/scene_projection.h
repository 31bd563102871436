#pragma once
// The space scene as one view shows it on a picture: flat shapes in logical pixels (origin
// top-left, y downwards), far ones first, and the labels to write over them. This is the only
// step a turn, a drag or a zoom repeats; the scene stays as it was built.
//
// A painter draws a Picture in order: background, shapes (strokes, fills, discs) as they come,
// then the labels, each placed by placeLabel from its text's measured size. The same Picture
// suits a widget, an image and a printer: only the painter's device and scale differ.

#include <string>
#include <variant>
#include <vector>

#include "palette/palette.h"
#include "space_picture/space_scene.h"
#include "space_picture/space_view.h"

namespace vectors {

struct PicturePoint {
    double x = 0;
    double y = 0;
};

// The rectangle the scene is fitted into, in logical pixels, and the margin kept free inside
// it at zoom 1 for the labels that stand beside the outermost points.
struct Viewport {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double margin = 0;
};

// An open line through the points; dashed lines have dashes of 4 and gaps of 3 pixels.
struct PictureStroke {
    std::vector<PicturePoint> points;
    RgbColor color;
    double width = 1;
    bool dashed = false;
};

// A closed polygon filled without an outline; opacity 1 is opaque.
struct PictureFill {
    std::vector<PicturePoint> corners;
    RgbColor color;
    double opacity = 1;
};

struct PictureDisc {
    PicturePoint centre;
    double radius = 1;
    RgbColor color;
};

using PictureShape = std::variant<PictureStroke, PictureFill, PictureDisc>;

// A text beside `anchor`, on the side `away` (a unit vector) points to, `gap` pixels off;
// centred on the anchor when `away` is zero.
struct PictureLabel {
    PicturePoint anchor;
    PicturePoint away;
    std::string text;
    RgbColor color;
    bool bold = false;
};

struct LabelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The pixels per scene unit and where the scene's centre lands; zoom 1 fits the scene's ball
// inside the viewport less its margin and a few pixels for arrowheads and dots.
struct Picture {
    RgbColor background = palette::background;
    std::vector<PictureShape> shapes;
    std::vector<PictureLabel> labels;
    double scale = 1;
    PicturePoint centre;
};

// The mapping of one view onto one viewport.
class SceneProjection {
public:
    SceneProjection(const SpaceView& view, const SceneBounds& bounds, const Viewport& viewport);

    PicturePoint point(const ScenePoint& p) const;
    // Of a direction: where a unit step along it goes on the picture (not normalised).
    PicturePoint direction(const ScenePoint& d) const;
    // How far behind the scene's centre, in scene units (negative in front of it).
    double depth(const ScenePoint& p) const;
    // The depth as a share of the ball: 0 at its nearest point, 1 at its farthest.
    double farness(const ScenePoint& p) const;
    // Whether a direction points toward the viewer.
    bool faces(const ScenePoint& normal) const;

    double scale() const { return scale_; }
    PicturePoint centre() const { return centre_; }

private:
    ViewRotation rotation_;
    SceneBounds bounds_;
    double scale_ = 1;
    PicturePoint centre_;
};

// The pixels kept free inside the margin for arrowheads, dots and tick marks.
inline constexpr double pictureReserve = 8;
// The distance of a label's text from its anchor.
inline constexpr double labelGap = 3;

Picture projectScene(const SpaceScene& scene, const SpaceView& view, const Viewport& viewport);

// Where a label's text of the measured size goes: its box touches the point `labelGap`
// pixels from the anchor on the side `away` points to (centred on the anchor without one).
LabelBox placeLabel(const PictureLabel& label, double textWidth, double textHeight);

} // namespace vectors
