/*
 * Flattens a three-dimensional scene into a picture by parallel projection: distance from the
 * viewer changes drawing order and fading, but not size. projectScene fixes the projection from
 * view, bounds and viewport, sorts the primitives, and hands each one to a Projector that appends
 * flat shapes to the picture. Labels are held back in groups meanwhile and appended once all
 * primitives and captions are done. They carry only an anchor and a direction; placeLabel turns
 * these into a box once the size of the text is known.
 */
#include "space_picture/scene_projection.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vectors {

namespace {

double dot(const ScenePoint& p, const ScenePoint& q) {
    return p.x * q.x + p.y * q.y + p.z * q.z;
}

PicturePoint operator+(PicturePoint p, PicturePoint q) {
    return {p.x + q.x, p.y + q.y};
}
PicturePoint operator-(PicturePoint p, PicturePoint q) {
    return {p.x - q.x, p.y - q.y};
}
PicturePoint operator*(double k, PicturePoint p) {
    return {k * p.x, k * p.y};
}
double length(PicturePoint p) {
    return std::hypot(p.x, p.y);
}
// The unit vector along p; zero for a step shorter than a hundredth of a pixel.
PicturePoint normalised(PicturePoint p) {
    const double l = length(p);
    return l < 0.01 ? PicturePoint{} : (1 / l) * p;
}
// The normal of the unit vector u on the upper side of the picture (the right side of a
// vertical u).
PicturePoint upperNormal(PicturePoint u) {
    // Picture y grows downwards, so a negative y points up. For u = (1, 0) this gives (0, -1),
    // already upward; for u = (0, -1) it gives (-1, 0), which is turned round to the right.
    const PicturePoint n{u.y, -u.x};
    return n.y < 0 || (n.y == 0 && n.x > 0) ? n : PicturePoint{-n.x, -n.y};
}
// The normal of u below it or to its left, where tick labels go.
PicturePoint tickSide(PicturePoint u) {
    // For u = (1, 0) the normal (0, -1) is turned to (0, 1), below the axis; for u = (0, 1) the
    // normal (1, 0) is turned to (-1, 0), left of it.
    const PicturePoint n{u.y, -u.x};
    return n.y - n.x >= 0 ? n : PicturePoint{-n.x, -n.y};
}

double finiteOr(double value, double otherwise) {
    return std::isfinite(value) ? value : otherwise;
}

// Moves each channel towards the background by the given share: 0 keeps the colour, 1 gives the
// background. A channel of 128 over 240 at share 0.5 becomes 184. The difference is taken in int,
// so it may be negative.
RgbColor faded(RgbColor color, RgbColor background, double share) {
    const auto mix = [share](std::uint8_t c, std::uint8_t b) {
        const double value = c + (b - c) * std::clamp(share, 0.0, 1.0);
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    };
    return {mix(color.red, background.red), mix(color.green, background.green),
            mix(color.blue, background.blue)};
}

// How much lighter a far line gets (at the far end of the scene's ball), and how much of its
// opacity a far face loses: near lines stay as they are, far ones recede, so that crossing
// edges of a still picture tell front from back.
constexpr double lineFading = 0.6;
constexpr double faceFading = 0.5;

// Arrowheads grow a little with the width of the line.
double headLength(double width) {
    return 8 + 1.5 * width;
}
double headHalfWidth(double width) {
    return 2.5 + 0.9 * width;
}

constexpr double tickHalfLength = 3;
// Ticks closer than this on the picture are not drawn, and their labels need more room.
constexpr double tickMarkSpacing = 4;
constexpr double tickLabelSpacing = 18;

// Unit length, like the other label directions, because placeLabel multiplies it by a distance in
// pixels. The negative y points up.
const PicturePoint upperRight{0.7071067811865476, -0.7071067811865476};

// Draws one primitive per call into the picture it refers to, so the projection and the picture
// must outlive it. The order of calls is the order of the shapes. finishLabels has to come after
// the last call that may add a label and runs once, since it moves the texts out of the groups.
class Projector {
public:
    Projector(const SceneProjection& projection, Picture& picture)
        : p_(projection), picture_(picture) {}

    void arrow(const SceneArrow& arrow) {
        const PicturePoint from = p_.point(arrow.from);
        const PicturePoint tip = p_.point(arrow.to);
        const PicturePoint shaft = tip - from;
        const double l = length(shaft);
        // A vector that points at the viewer, or a zero one, is a dot.
        if (l < 1) {
            // The disc keeps a radius of at least 3 so that it stays visible: width 1 gives 3,
            // width 4 gives 5.
            picture_.shapes.push_back(
                PictureDisc{tip, std::max(3.0, arrow.width + 1), arrow.color});
            label(tip, arrow.labelBelow ? PicturePoint{upperRight.x, -upperRight.y} : upperRight,
                  arrow.label, arrow.color, arrow.boldLabel, vectorLabels_);
            return;
        }
        const PicturePoint u = (1 / l) * shaft;
        // A shaft shorter than a full head becomes all head, and the half width shrinks in the
        // same ratio to keep its shape. Width 2 asks for a head of 11 by 4.3; a shaft of 5.5 gets
        // 5.5 by 2.15.
        const double head = std::min(headLength(arrow.width), l);
        const double half = headHalfWidth(arrow.width) * head / headLength(arrow.width);
        const PicturePoint base = tip - head * u;
        const PicturePoint n{-u.y, u.x};
        // The line ends inside the head, so that its end is covered and leaves no gap.
        picture_.shapes.push_back(
            PictureStroke{{from, tip - 0.6 * head * u}, arrow.color, arrow.width, arrow.dashed});
        picture_.shapes.push_back(
            PictureFill{{tip, base + half * n, base - half * n}, arrow.color, 1});
        const PicturePoint side = upperNormal(u);
        // The label is pushed forward past the tip and somewhat to one side. The two parts are
        // perpendicular unit directions, so the sum has a length of about 1.17 and never collapses
        // to zero.
        const PicturePoint away =
            normalised(u + 0.6 * (arrow.labelBelow ? PicturePoint{-side.x, -side.y} : side));
        label(tip, away, arrow.label, arrow.color, arrow.boldLabel, vectorLabels_);
    }

    void segment(const SceneSegment& segment, const ScenePrimitive& primitive) {
        bool dashed = segment.dashed;
        if (segment.faceNormals) {
            const auto& [n1, n2] = *segment.faceNormals;
            // A zero normal means that the face's orientation is unknown, and then only the
            // segment's own flag counts. Otherwise the edge is hidden, and dashed, only when both
            // adjoining faces are turned away; one face towards the viewer keeps it solid.
            const bool known = dot(n1, n1) > 0 && dot(n2, n2) > 0;
            dashed = dashed || (known && !p_.faces(n1) && !p_.faces(n2));
        }
        picture_.shapes.push_back(PictureStroke{{p_.point(segment.from), p_.point(segment.to)},
                                                lineColor(segment.color, primitive),
                                                segment.width,
                                                dashed});
    }

    void polyline(const ScenePolyline& line, const ScenePrimitive& primitive) {
        PictureStroke stroke{{}, lineColor(line.color, primitive), line.width, false};
        stroke.points.reserve(line.points.size());
        for (const ScenePoint& point : line.points) {
            stroke.points.push_back(p_.point(point));
        }
        picture_.shapes.push_back(std::move(stroke));
    }

    void face(const SceneFace& face, const ScenePrimitive& primitive) {
        PictureFill fill{{}, face.color, face.opacity};
        if (primitive.fades) {
            // Only the opacity recedes, not the colour: 0.8 stays 0.8 at the near end of the ball
            // and falls to 0.4 at the far end.
            fill.opacity *= 1 - faceFading * p_.farness(primitive.depthAnchor);
        }
        fill.corners.reserve(face.corners.size());
        for (const ScenePoint& corner : face.corners) {
            fill.corners.push_back(p_.point(corner));
        }
        picture_.shapes.push_back(std::move(fill));
    }

    void disc(const SceneDot& dot) {
        const PicturePoint at = p_.point(dot.at);
        // Like arrows, dots are drawn in their full colour whatever their depth.
        picture_.shapes.push_back(PictureDisc{at, dot.radius, dot.color});
        label(at, upperRight, dot.label, dot.color, false, vectorLabels_);
    }

    void axis(const SceneAxis& axis, const ScenePrimitive& primitive) {
        // The fading applies to the line, the head and the ticks; the letter and the tick texts
        // keep the full axis colour so that they stay readable.
        const RgbColor color = lineColor(palette::axes, primitive);
        const PicturePoint from = p_.point(axis.negativeEnd);
        const PicturePoint tip = p_.point(axis.positiveEnd);
        const PicturePoint shaft = tip - from;
        const double l = length(shaft);
        if (l < 1) {
            // Seen end on: the axis is its letter at O.
            label(tip, upperRight, axis.letter, palette::axes, false, letters_);
            return;
        }
        const PicturePoint u = (1 / l) * shaft;
        const double head = std::min(headLength(1), l);
        const double half = headHalfWidth(1) * head / headLength(1);
        const PicturePoint base = tip - head * u;
        const PicturePoint n{-u.y, u.x};
        picture_.shapes.push_back(PictureStroke{{from, tip - 0.6 * head * u}, color, 1, false});
        picture_.shapes.push_back(PictureFill{{tip, base + half * n, base - half * n}, color, 1});
        label(tip, u, axis.letter, palette::axes, false, letters_);

        // The ticks' spacing on the picture: the axis's share of its length times the scale.
        const ScenePoint along{axis.positiveEnd.x - axis.negativeEnd.x,
                               axis.positiveEnd.y - axis.negativeEnd.y,
                               axis.positiveEnd.z - axis.negativeEnd.z};
        const double sceneLength = std::sqrt(dot(along, along));
        // A parallel projection shortens the whole axis evenly, so one ratio serves all ticks.
        // With ticks 1 apart on an axis of length 10, a drawn length of 200 pixels gives 20 and
        // shows marks and texts, 100 gives 10 and shows marks alone, and 30 gives 3 and shows
        // neither.
        const double spacing = sceneLength > 0 ? axis.tickSpacing * l / sceneLength : 0;
        // Written as a negation so that a NaN spacing also ends here.
        if (!(spacing >= tickMarkSpacing)) {
            return;
        }
        const PicturePoint side = tickSide(u);
        for (const SceneTick& tick : axis.ticks) {
            const PicturePoint at = p_.point(tick.at);
            // The mark reaches 3 pixels to both sides of the axis, and the text below is anchored
            // at the mark's end rather than on the axis.
            picture_.shapes.push_back(
                PictureStroke{{at - tickHalfLength * n, at + tickHalfLength * n}, color, 1, false});
            if (spacing >= tickLabelSpacing) {
                label(at + tickHalfLength * side, side, tick.text, palette::axes, false, ticks_);
            }
        }
    }

    void caption(const SceneCaption& caption) {
        // Left at zero when the caption names no direction, which placeLabel takes as centred on
        // the anchor.
        PicturePoint away;
        if (dot(caption.along, caption.along) > 0) {
            const PicturePoint along = normalised(p_.direction(caption.along));
            // An edge seen end on has no direction in the picture, so its caption goes straight up
            // instead.
            away = length(along) > 0 ? upperNormal(along) : PicturePoint{0, -1};
        } else if (dot(caption.away, caption.away) > 0) {
            // If this direction points along the line of sight it shrinks to zero, and the caption
            // is centred.
            away = normalised(p_.direction(caption.away));
        }
        label(p_.point(caption.at), away, caption.text, caption.color, caption.bold, captions_);
    }

    // The labels over all shapes: ticks first, the most important last.
    void finishLabels() {
        for (auto* group : {&ticks_, &letters_, &captions_, &vectorLabels_}) {
            for (PictureLabel& label : *group) {
                picture_.labels.push_back(std::move(label));
            }
        }
    }

private:
    RgbColor lineColor(RgbColor color, const ScenePrimitive& primitive) const {
        return primitive.fades ? faded(color, picture_.background,
                                       lineFading * p_.farness(primitive.depthAnchor))
                               : color;
    }

    static void label(PicturePoint anchor, PicturePoint away, const std::string& text,
                      RgbColor color, bool bold, std::vector<PictureLabel>& into) {
        // An empty text marks an unlabelled shape and must not leave an empty label behind.
        if (!text.empty()) {
            into.push_back(PictureLabel{anchor, away, text, color, bold});
        }
    }

    const SceneProjection& p_;
    Picture& picture_;
    std::vector<PictureLabel> ticks_;
    std::vector<PictureLabel> letters_;
    std::vector<PictureLabel> captions_;
    std::vector<PictureLabel> vectorLabels_;
};

} // namespace

SceneProjection::SceneProjection(const SpaceView& view, const SceneBounds& bounds,
                                 const Viewport& viewport)
    : rotation_(view.rotation()), bounds_(bounds) {
    const double width = std::max(finiteOr(viewport.width, 0), 0.0);
    const double height = std::max(finiteOr(viewport.height, 0), 0.0);
    const double margin = std::max(finiteOr(viewport.margin, 0), 0.0);
    // A viewport too small for its margin still gets a picture of a pixel's radius.
    const double available = std::max(std::min(width, height) / 2 - margin - pictureReserve, 1.0);
    // The radius divides both the scale and farness, so zero, a negative number, a NaN or an
    // infinity is replaced by 1, for instance for a scene that is a single point.
    if (!(bounds_.radius > 0) || !std::isfinite(bounds_.radius)) {
        bounds_.radius = 1;
    }
    // At zoom 1 the bounding ball exactly fills the available radius. A ball looks the same from
    // every side, so turning the view neither changes the scale nor pushes the scene out of the
    // frame.
    scale_ = available / bounds_.radius * view.zoom();
    centre_ = {finiteOr(viewport.left, 0) + width / 2, finiteOr(viewport.top, 0) + height / 2};
}

PicturePoint SceneProjection::point(const ScenePoint& p) const {
    const ScenePoint q{p.x - bounds_.centre.x, p.y - bounds_.centre.y, p.z - bounds_.centre.z};
    // The centre of the bounds lands on the centre of the viewport. The up part is subtracted
    // because picture y grows downwards.
    return {centre_.x + scale_ * dot(rotation_.right(), q),
            centre_.y - scale_ * dot(rotation_.up(), q)};
}

PicturePoint SceneProjection::direction(const ScenePoint& d) const {
    // No centre is involved: a direction is the difference of two points, in which both offsets
    // cancel. The result is in pixels and not of unit length.
    return {scale_ * dot(rotation_.right(), d), -scale_ * dot(rotation_.up(), d)};
}

double SceneProjection::depth(const ScenePoint& p) const {
    const ScenePoint q{p.x - bounds_.centre.x, p.y - bounds_.centre.y, p.z - bounds_.centre.z};
    // Measured from the centre of the bounds along the line of sight; larger is farther from the
    // viewer.
    return -dot(rotation_.toward(), q);
}

double SceneProjection::farness(const ScenePoint& p) const {
    // Maps depth from -radius to +radius onto 0 to 1: the nearest point of the ball gives 0, its
    // centre 0.5, the farthest 1. Points outside the ball are clamped.
    return std::clamp((depth(p) / bounds_.radius + 1) / 2, 0.0, 1.0);
}

bool SceneProjection::faces(const ScenePoint& normal) const {
    // Strict, so a face seen exactly edge on does not count as facing the viewer.
    return dot(rotation_.toward(), normal) > 0;
}

Picture projectScene(const SpaceScene& scene, const SpaceView& view, const Viewport& viewport) {
    const SceneProjection projection(view, scene.bounds, viewport);
    Picture picture;
    picture.scale = projection.scale();
    picture.centre = projection.centre();

    // Layer by layer, far to near; what is built first comes first among equals.
    const std::vector<ScenePrimitive>& primitives = scene.primitives;
    // Depths are worked out once here, and the sort then moves indices only, which leaves the
    // scene untouched.
    std::vector<double> depths(primitives.size());
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        depths[i] = projection.depth(primitives[i].depthAnchor);
    }
    std::vector<std::size_t> order(primitives.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        if (primitives[i].layer != primitives[j].layer) {
            return primitives[i].layer < primitives[j].layer;
        }
        // Greater depth goes first, so nearer shapes are painted later and cover the farther ones.
        // This holds only within a layer: a higher layer comes later however far away it lies.
        return depths[i] > depths[j];
    });

    // Only an estimate: an arrow adds at most two shapes, but an axis adds one more for each tick
    // drawn.
    picture.shapes.reserve(primitives.size() * 2 + 32);
    Projector project(projection, picture);
    for (const std::size_t i : order) {
        const ScenePrimitive& primitive = primitives[i];
        std::visit(
            [&](const auto& shape) {
                using T = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<T, SceneArrow>) {
                    project.arrow(shape);
                } else if constexpr (std::is_same_v<T, SceneSegment>) {
                    project.segment(shape, primitive);
                } else if constexpr (std::is_same_v<T, ScenePolyline>) {
                    project.polyline(shape, primitive);
                } else if constexpr (std::is_same_v<T, SceneFace>) {
                    project.face(shape, primitive);
                } else if constexpr (std::is_same_v<T, SceneDot>) {
                    project.disc(shape);
                } else {
                    // The last branch takes whatever is not named above, so a new kind of shape
                    // needs its own branch before it.
                    project.axis(shape, primitive);
                }
            },
            primitive.shape);
    }
    for (const SceneCaption& caption : scene.captions) {
        project.caption(caption);
    }
    project.finishLabels();
    return picture;
}

LabelBox placeLabel(const PictureLabel& label, double textWidth, double textHeight) {
    // Half the extent of the text box measured along the direction. For a box of 40 by 10 it is 20
    // when the label goes sideways and 5 when it goes straight up, so in both cases the near edge
    // stays labelGap from the anchor.
    const double support =
        std::fabs(label.away.x) * textWidth / 2 + std::fabs(label.away.y) * textHeight / 2;
    const bool centred = label.away.x == 0 && label.away.y == 0;
    const double reach = centred ? 0 : labelGap + support;
    const double x = label.anchor.x + label.away.x * reach;
    const double y = label.anchor.y + label.away.y * reach;
    return {x - textWidth / 2, y - textHeight / 2, textWidth, textHeight};
}

} // namespace vectors
