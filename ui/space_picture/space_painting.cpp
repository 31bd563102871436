/*
 * Lays out and paints the space picture in logical pixels. layOut splits the size into the scene's
 * area and the legend band and measures each legend line; paintSpacePicture then projects the
 * scene into that area and draws background, shapes, labels and legend, in that order, later ones
 * over earlier ones. Colours pass through Ink on their way to the painter, which is where a grey
 * printout differs from a coloured one. Layout and drawing have to use the same fonts, or the
 * boxes and cuts would not fit the words drawn.
 */
#include "space_picture/space_painting.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "palette/palette.h"
#include "shared/window_font.h"
#include "space_picture/scene_projection.h"

namespace vectors::ui {

namespace {

QColor qColor(RgbColor color, double opacity = 1) {
    QColor result(color.red, color.green, color.blue);
    result.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return result;
}

// The colours a picture is painted in: its own, or their shades of grey.
struct Ink {
    bool grey = false;

    // The grey is qGray's weighted one, not a plain average: legendRule (208, 204, 196) becomes
    // (11*208 + 16*204 + 5*196) / 32 = 204 in all three channels. The opacity is kept.
    QColor operator()(RgbColor color, double opacity = 1) const {
        if (grey) {
            const auto shade = static_cast<std::uint8_t>(qGray(color.red, color.green, color.blue));
            color = {shade, shade, shade};
        }
        return qColor(color, opacity);
    }
    // For colours already made into a QColor, as the legend lines hold them. The grey result is
    // opaque, which suits those lines, since layOut gives them full opacity.
    QColor operator()(const QColor& color) const {
        return grey ? QColor(qGray(color.rgb()), qGray(color.rgb()), qGray(color.rgb())) : color;
    }
};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QPointF at(PicturePoint p) {
    return {p.x, p.y};
}

QPolygonF polygon(const std::vector<PicturePoint>& points) {
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(points.size()));
    for (const PicturePoint& p : points) {
        result.append(at(p));
    }
    return result;
}

// The legend's lines: a little air around them, and between the band and the scene a rule in
// the axes' grey, lighter.
constexpr double legendSide = 8;
constexpr double legendEnds = 4;
constexpr double lineLeading = 3;
constexpr RgbColor legendRule{208, 204, 196};
// Measured, put into `whole` and drawn from this one constant, so the three cannot drift apart.
const QString equalsSign = QStringLiteral(" = ");
// How much of what lies under a label shows through its veil.
constexpr double labelVeil = 0.7;

// The fonts and their measures, for one picture.
struct Fonts {
    QFont normal = pictureFont(false);
    QFont bold = pictureFont(true);
    QFontMetricsF normalMetrics{normal};
    QFontMetricsF boldMetrics{bold};

    const QFont& font(bool isBold) const { return isBold ? bold : normal; }
    const QFontMetricsF& metrics(bool isBold) const { return isBold ? boldMetrics : normalMetrics; }
};

SpacePictureLayout layOut(const SpaceScene& scene, const QSizeF& size, const Fonts& fonts) {
    SpacePictureLayout layout;
    const double width = std::max(size.width(), 0.0);
    const double height = std::max(size.height(), 0.0);
    const double lineHeight =
        std::ceil(std::max(fonts.normalMetrics.height(), fonts.boldMetrics.height())) + lineLeading;
    const auto count = static_cast<double>(scene.legend.size());
    // Without entries the band takes nothing, not even its air. The cap at the picture's height
    // keeps the scene's height from going below zero in a very low window.
    const double band = count == 0 ? 0 : std::min(count * lineHeight + 2 * legendEnds, height);
    layout.scene = QRectF(0, 0, width, height - band);
    layout.legend = QRectF(0, height - band, width, band);
    const double room = std::max(width - 2 * legendSide, 0.0);
    double top = layout.legend.top() + legendEnds;
    for (const LegendEntry& entry : scene.legend) {
        LegendLine line;
        line.name = text(entry.name);
        line.value = text(entry.value);
        // Put together before the value may be cut below, since the tooltip needs it in full.
        line.whole = line.name + equalsSign + line.value;
        line.color = qColor(entry.color);
        const double lead = fonts.boldMetrics.horizontalAdvance(line.name) +
                            fonts.normalMetrics.horizontalAdvance(equalsSign);
        double valueWidth = fonts.normalMetrics.horizontalAdvance(line.value);
        // Only the value gives way, never the name. In a width of 200 the room is 184; a lead of
        // 40 and a value of 170 do not fit, so the value is cut to at most 144.
        if (lead + valueWidth > room) {
            line.value = fonts.normalMetrics.elidedText(line.value, Qt::ElideRight,
                                                        std::max(room - lead, 0.0));
            line.elided = true;
            valueWidth = fonts.normalMetrics.horizontalAdvance(line.value);
        }
        // The box ends with the words, not with the band, so the tooltip of a cut line answers
        // only over its text.
        line.box = QRectF(legendSide, top, std::min(lead + valueWidth, room), lineHeight);
        layout.lines.push_back(std::move(line));
        top += lineHeight;
    }
    return layout;
}

void stroke(QPainter& painter, const Ink& ink, const PictureStroke& stroke) {
    if (stroke.points.size() < 2) {
        return;
    }
    QPen pen(ink(stroke.color), stroke.width);
    pen.setJoinStyle(Qt::RoundJoin);
    if (stroke.dashed) {
        // Dashes of 4 and gaps of 3 pixels, whatever the width: Qt counts them in widths.
        pen.setCapStyle(Qt::FlatCap);
        // At a width of 2 the pattern is 2 and 1.5, which Qt multiplies back to 4 and 3. Flat caps
        // matter here: round ones would lengthen each dash into its gap.
        pen.setDashPattern({4 / stroke.width, 3 / stroke.width});
    } else {
        pen.setCapStyle(Qt::RoundCap);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (stroke.points.size() == 2) {
        painter.drawLine(QLineF(at(stroke.points[0]), at(stroke.points[1])));
    } else {
        painter.drawPolyline(polygon(stroke.points));
    }
}

void fill(QPainter& painter, const Ink& ink, const PictureFill& fill) {
    // Strokes, fills and discs come mixed, so each of these functions sets both pen and brush and
    // takes nothing over from the shape before.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink(fill.color, fill.opacity));
    painter.drawPolygon(polygon(fill.corners));
}

void disc(QPainter& painter, const Ink& ink, const PictureDisc& disc) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink(disc.color));
    painter.drawEllipse(at(disc.centre), disc.radius, disc.radius);
}

} // namespace

QFont pictureFont(bool bold) {
    QFont font = windowFont();
    // A size in points would be resolved by each device's own resolution, and measures taken
    // without a device, as in layOut, would not hold on a printer.
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

SpacePictureLayout layOutSpacePicture(const SpaceScene& scene, const QSizeF& size) {
    return layOut(scene, size, Fonts{});
}

void paintSpacePicture(QPainter& painter, const SpaceScene& scene, const SpaceView& view,
                       const QSizeF& size, bool grey) {
    const Ink ink{grey};
    const Fonts fonts;
    const SpacePictureLayout layout = layOut(scene, size, fonts);
    const QRectF& area = layout.scene;
    const Picture picture = projectScene(
        scene, view, Viewport{area.left(), area.top(), area.width(), area.height(), sceneMargin});

    // Pen, font, clip and hints all change below; the restore at the end gives the caller's
    // painter back as it came.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), size), ink(picture.background));

    // A zoomed scene stops at its area and leaves the legend clear.
    painter.setClipRect(area);
    // The order of the shapes is the order of painting, so what has to hide another shape must
    // come after it in the list.
    for (const PictureShape& shape : picture.shapes) {
        std::visit(
            [&](const auto& s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, PictureStroke>) {
                    stroke(painter, ink, s);
                } else if constexpr (std::is_same_v<T, PictureFill>) {
                    fill(painter, ink, s);
                } else {
                    // Whatever is neither a stroke nor a fill lands here, so a new kind of shape
                    // needs a branch of its own above.
                    disc(painter, ink, s);
                }
            },
            shape);
    }
    // An opacity of 0.7 covers most of what lies below: three tenths of a line still show behind
    // the letters.
    const QColor veil = ink(picture.background, labelVeil);
    bool boldSet = false;
    painter.setFont(fonts.normal);
    for (const PictureLabel& label : picture.labels) {
        if (label.bold != boldSet) {
            boldSet = label.bold;
            painter.setFont(fonts.font(boldSet));
        }
        const QFontMetricsF& metrics = fonts.metrics(label.bold);
        const QString words = text(label.text);
        // The place depends on the measured words, so the metrics have to be those of the font the
        // label is drawn in.
        const LabelBox box = placeLabel(label, metrics.horizontalAdvance(words), metrics.height());
        // A veil of the background under the captions and the vectors' letters, so that a line
        // crossing them does not cross the letters out. The axes' numbers and letters go
        // without one: they never hide a figure.
        if (!(label.color == palette::axes)) {
            painter.fillRect(QRectF(box.left - 1, box.top, box.width + 2, box.height), veil);
        }
        painter.setPen(ink(label.color));
        // drawText takes the baseline, not the top, hence the ascent.
        painter.drawText(QPointF(box.left, box.top + metrics.ascent()), words);
    }
    // The legend lies outside the scene's area and would be cut away whole if the clip stayed.
    painter.setClipping(false);

    if (!layout.lines.empty()) {
        const QRectF& band = layout.legend;
        painter.setPen(QPen(ink(legendRule), 1));
        painter.drawLine(QLineF(band.left(), band.top() + 0.5, band.right(), band.top() + 0.5));
        for (const LegendLine& line : layout.lines) {
            // Centres the text in its line: with a height of 18, an ascent of 11 and a descent of
            // 3 the baseline is 13 down, leaving 2 above and 2 below.
            const double baseline =
                line.box.top() +
                (line.box.height() + fonts.normalMetrics.ascent() - fonts.normalMetrics.descent()) /
                    2;
            painter.setPen(ink(line.color));
            painter.setFont(fonts.bold);
            painter.drawText(QPointF(line.box.left(), baseline), line.name);
            painter.setFont(fonts.normal);
            painter.drawText(
                QPointF(line.box.left() + fonts.boldMetrics.horizontalAdvance(line.name), baseline),
                equalsSign + line.value);
        }
    }
    painter.restore();
}

QImage renderSpacePicture(const SpaceScene& scene, const SpaceView& view, const QSize& size,
                          qreal ratio) {
    // Rounded up, so a fraction of a pixel at the right or bottom is not lost: 401 by 301 at 1.25
    // gives 502 by 377. A ratio below 1 counts as 1.
    const qreal r = std::max(ratio, qreal(1));
    QImage image(static_cast<int>(std::ceil(size.width() * r)),
                 static_cast<int>(std::ceil(size.height() * r)), QImage::Format_RGB32);
    // Set before the painter opens, since the painter takes its scale from it; paintSpacePicture
    // can then go on in logical pixels.
    image.setDevicePixelRatio(r);
    QPainter painter(&image);
    paintSpacePicture(painter, scene, view, QSizeF(size));
    // Ended by hand, because the painter would otherwise still be active on the image at the
    // return.
    painter.end();
    return image;
}

} // namespace vectors::ui
