#pragma once
// The space picture's scene: what a snapshot of a calculation draws, as primitives in three
// dimensions (arrows, segments, faces, polylines, dots, axes with ticks) with their styles, the
// captions beside them, the legend of the drawn vectors and the sentences a screen reader
// reads. It is built once per snapshot; a view projects it onto the picture
// (scene_projection.h), so that turning the view builds nothing again.
//
// Coordinates are scene units: the calculator's coordinates divided by 2^unitExponent, a power
// of two chosen so that the largest coordinate drawn lies between 1/2 and 1. The division is
// exact, and it keeps everything finite from 1e-320 to 1e308 and beyond (a + b + c of three
// vectors near the largest double is drawn too): the figures are worked out in extended
// precision and only their scaled points become doubles.

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "palette/palette.h"
#include "space_picture/space_snapshot.h"
#include "space_picture/space_view.h"

namespace vectors {

// Widths are in logical pixels of the picture, whatever its scale.
struct SceneArrow {
    ScenePoint from;
    ScenePoint to;
    RgbColor color;
    double width = 2;
    bool dashed = false;
    // Beside the tip; empty for none. Below the line instead of above it where another
    // arrow's label stands at the same tip.
    std::string label;
    bool boldLabel = true;
    bool labelBelow = false;
};

struct SceneSegment {
    ScenePoint from;
    ScenePoint to;
    RgbColor color;
    double width = 1;
    bool dashed = false;
    // An edge of a solid: the outward normals of its two faces. In a view where both faces
    // turn away from the viewer the edge is hidden behind the solid, and drawn dashed.
    std::optional<std::array<ScenePoint, 2>> faceNormals;
};

// An arc, a right-angle mark: an open line through the points.
struct ScenePolyline {
    std::vector<ScenePoint> points;
    RgbColor color;
    double width = 1;
};

// A flat polygon, filled translucent.
struct SceneFace {
    std::vector<ScenePoint> corners;
    RgbColor color;
    double opacity = 0.3;
};

// A point of the problem (A, B, C): a dot of `radius` pixels with its letter.
struct SceneDot {
    ScenePoint at;
    RgbColor color;
    double radius = 3;
    std::string label;
};

struct SceneTick {
    ScenePoint at;
    std::string text;
};

// A coordinate axis: a line from its negative end (O when nothing drawn lies on that side)
// to its positive end, an arrowhead and its letter there, and ticks at steps of 1, 2 or 5 ×
// 10^k of the calculator's units, `tickSpacing` scene units apart.
struct SceneAxis {
    ScenePoint negativeEnd;
    ScenePoint positiveEnd;
    std::string letter;
    std::vector<SceneTick> ticks;
    double tickSpacing = 0;
};

// One drawable thing. The projection sorts them far to near by the depth of `depthAnchor`
// (usually the middle of the shape); of two at the same depth the lower layer comes first.
// Lines that are not vectors (`fades`) get lighter with their depth.
struct ScenePrimitive {
    std::variant<SceneArrow, SceneSegment, ScenePolyline, SceneFace, SceneDot, SceneAxis> shape;
    ScenePoint depthAnchor;
    int layer = 0;
    bool fades = false;
};

// A caption of a figure (an area, an angle, the origin's O). The text goes beside `at`: on
// the side `away` points to, or, when `along` is given, on the upper side of that direction as
// the view shows it; centred on `at` when both are zero.
struct SceneCaption {
    ScenePoint at;
    ScenePoint away;
    ScenePoint along;
    std::string text;
    RgbColor color = palette::text;
    bool bold = false;
};

// A line of the legend: the name of what is drawn, its coordinates «(1;2;0)» as the result
// field writes them, or a number result («1»), and the colour it is drawn in.
struct LegendEntry {
    std::string name;
    std::string value;
    RgbColor color;
};

// A ball holding every point of the scene: any view shows it inside a circle of `radius`
// around the projection of `centre`.
struct SceneBounds {
    ScenePoint centre;
    double radius = 1;
};

// The steps of the axes' ticks: mantissa (1, 2 or 5) × 10^exponent in the calculator's units.
struct TickStep {
    unsigned mantissa = 1;
    int exponent = 0;
};

struct SpaceScene {
    PictureOperation operation = PictureOperation::Sum;
    std::vector<ScenePrimitive> primitives;
    std::vector<SceneCaption> captions;
    std::vector<LegendEntry> legend;
    // Whole sentences, the axes first, then each figure.
    std::vector<std::string> description;
    SceneBounds bounds;
    int unitExponent = 0;
    TickStep tickStep;
};

// The figures of the snapshot's operation over the axes. Never throws for any snapshot and
// never produces a NaN or an infinity; a non-finite coordinate (which no calculation stores)
// counts as 0.
SpaceScene buildSpaceScene(const SpaceSnapshot& snapshot);

// The step for axes reaching `extent` (> 0): the least of 1, 2, 5 × 10^k not below extent / 4,
// which gives two to four ticks on the longest side of an axis.
TickStep tickStepFor(long double extent);

// «(1;2;0)»: a vector as the result field writes it.
std::string vectorText(const Vector3& v);

} // namespace vectors
