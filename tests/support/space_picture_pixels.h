#pragma once
// What the space picture's window tests share: the picture a scene gives for a view, projected
// the way the painter projects it, and the places on it where a vector's colour must show: the
// inside of its arrowheads, away from their edges and from everything painted over them later
// (shapes after them, every label with its veil), or through the translucent faces over them.

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>
#include <vector>

#include "space_picture/scene_projection.h"
#include "space_picture/space_painting.h"

namespace vectors::test {

// The projection the painter makes for a picture of `size` logical pixels.
inline Picture paintedProjection(const SpaceScene& scene, const SpaceView& view,
                                 const QSizeF& size) {
    const QRectF area = ui::layOutSpacePicture(scene, size).scene;
    return projectScene(
        scene, view,
        Viewport{area.left(), area.top(), area.width(), area.height(), ui::sceneMargin});
}

inline QColor qColorOf(RgbColor color) {
    return QColor(color.red, color.green, color.blue);
}

namespace spots {

inline double distanceToSegment(PicturePoint p, PicturePoint a, PicturePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline bool inside(PicturePoint p, const std::vector<PicturePoint>& polygon) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PicturePoint& a = polygon[i];
        const PicturePoint& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

inline double distanceToOutline(PicturePoint p, const std::vector<PicturePoint>& polygon) {
    double least = INFINITY;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        least = std::min(least, distanceToSegment(p, polygon[j], polygon[i]));
    }
    return least;
}

// What is painted over the point after shape `index`: nothing, or only translucent faces
// that hold it well inside (their colour and opacity, in order), or something else that may
// touch it (a line, a dot, an opaque fill, a label with its veil) or a face's edge.
struct Over {
    bool touched = false;
    std::vector<const PictureFill*> veils;
};

inline Over paintedOver(const Picture& picture, std::size_t index, PicturePoint p) {
    Over over;
    for (std::size_t i = index + 1; i < picture.shapes.size() && !over.touched; ++i) {
        std::visit(
            [&](const auto& shape) {
                using T = std::decay_t<decltype(shape)>;
                if constexpr (std::is_same_v<T, PictureStroke>) {
                    for (std::size_t k = 1; k < shape.points.size(); ++k) {
                        if (distanceToSegment(p, shape.points[k - 1], shape.points[k]) <=
                            shape.width / 2 + 1.5) {
                            over.touched = true;
                        }
                    }
                } else if constexpr (std::is_same_v<T, PictureFill>) {
                    if (distanceToOutline(p, shape.corners) <= 1.5) {
                        over.touched = true;
                    } else if (inside(p, shape.corners)) {
                        if (shape.opacity >= 1) {
                            over.touched = true;
                        } else {
                            over.veils.push_back(&shape);
                        }
                    }
                } else {
                    over.touched = std::hypot(p.x - shape.centre.x, p.y - shape.centre.y) <=
                                   shape.radius + 1.5;
                }
            },
            picture.shapes[i]);
    }
    for (const PictureLabel& label : picture.labels) {
        const QFontMetricsF metrics(ui::pictureFont(label.bold));
        const QString text = QString::fromStdString(label.text);
        const LabelBox box = placeLabel(label, metrics.horizontalAdvance(text), metrics.height());
        if (QRectF(box.left, box.top, box.width, box.height)
                .adjusted(-2.5, -1.5, 2.5, 1.5)
                .contains(QPointF(p.x, p.y))) {
            over.touched = true;
        }
    }
    return over;
}

} // namespace spots

// A place inside an arrowhead and the colour the picture must show there: the arrow's own, or
// that seen through the translucent faces painted over it.
struct HeadSpot {
    PicturePoint at;
    QColor color;
    bool veiled = false;
};

// Points (in logical pixels) inside the arrowheads of `color`, at least 1,5 pixels from their
// edges and touched by nothing painted later but translucent faces that cover them whole.
inline std::vector<HeadSpot> headSpots(const Picture& picture, RgbColor color, const QRectF& area) {
    std::vector<HeadSpot> spots;
    for (std::size_t i = 0; i < picture.shapes.size(); ++i) {
        const auto* head = std::get_if<PictureFill>(&picture.shapes[i]);
        if (head == nullptr || head->corners.size() != 3 || head->opacity != 1 ||
            !(head->color == color)) {
            continue;
        }
        const PicturePoint& a = head->corners[0];
        const PicturePoint& b = head->corners[1];
        const PicturePoint& c = head->corners[2];
        for (int u = 1; u < 8; ++u) {
            for (int v = 1; u + v < 8; ++v) {
                const double wu = u / 8.0;
                const double wv = v / 8.0;
                const PicturePoint p{a.x + wu * (b.x - a.x) + wv * (c.x - a.x),
                                     a.y + wu * (b.y - a.y) + wv * (c.y - a.y)};
                if (!spots::inside(p, head->corners) ||
                    spots::distanceToOutline(p, head->corners) < 1.5 ||
                    !area.adjusted(2, 2, -2, -2).contains(QPointF(p.x, p.y))) {
                    continue;
                }
                const spots::Over over = spots::paintedOver(picture, i, p);
                if (over.touched) {
                    continue;
                }
                // Source over, as the painter blends.
                double r = color.red;
                double g = color.green;
                double bl = color.blue;
                for (const PictureFill* veil : over.veils) {
                    const double o = veil->opacity;
                    r = veil->color.red * o + r * (1 - o);
                    g = veil->color.green * o + g * (1 - o);
                    bl = veil->color.blue * o + bl * (1 - o);
                }
                spots.push_back(
                    {p, QColor(int(std::lround(r)), int(std::lround(g)), int(std::lround(bl))),
                     !over.veils.empty()});
            }
        }
    }
    return spots;
}

// Whether the pixel shows the spot's colour: exactly, or within the rounding of the blending
// under translucent faces.
inline bool shows(const QColor& pixel, const HeadSpot& spot) {
    const int tolerance = spot.veiled ? 3 : 0;
    return std::abs(pixel.red() - spot.color.red()) <= tolerance &&
           std::abs(pixel.green() - spot.color.green()) <= tolerance &&
           std::abs(pixel.blue() - spot.color.blue()) <= tolerance;
}

// The colour of the device pixel under the logical point.
inline QColor pixelAt(const QImage& image, PicturePoint p) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(std::floor(p.x * ratio)),
                            static_cast<int>(std::floor(p.y * ratio)));
}

} // namespace vectors::test
