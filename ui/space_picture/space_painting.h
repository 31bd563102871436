#pragma once
// The space picture painted with QPainter: one function draws it on any device — the window's
// picture, an image for the clipboard and the PNG, and a printer — in logical pixels, so that
// only the painter's device and scale differ between them. A picture of a given logical size
// is the scene's area above a band with the legend; the scene is projected for the view on
// every paint (scene_projection.h), which is all a turn, a drag or a zoom repeats.
//
// The picture has its own light background and every colour on it is fixed (palette.h), so it
// reads the same under a dark desktop theme.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "space_picture/space_scene.h"
#include "space_picture/space_view.h"

class QPainter;
class QPrinter;

namespace vectors::ui {

// A line of the legend band: «a×b = (4;-2;-7)», its name bold, all of it in the colour of what
// it names. A line too long for the band has its value cut short with «…»; `whole` is then
// what the line would say in full (the picture's tooltip there shows it).
struct LegendLine {
    QRectF box; // in the picture's logical pixels
    QString name;
    QString value; // as drawn
    QString whole; // «name = value», never cut
    bool elided = false;
    QColor color;
};

// Where the parts of a picture of `size` logical pixels go.
struct SpacePictureLayout {
    QRectF scene;  // the scene's area, the labels' margin inside it
    QRectF legend; // the band below it, empty for a scene without a legend
    std::vector<LegendLine> lines;
};

// The margin inside the scene's area kept for the labels beside the outermost points.
inline constexpr double sceneMargin = 20;

SpacePictureLayout layOutSpacePicture(const SpaceScene& scene, const QSizeF& size);

// Paints the picture of `size` logical pixels, its top-left corner at the painter's origin,
// over all of that area; in shades of grey when `grey` (a printout the print dialog asked so).
void paintSpacePicture(QPainter& painter, const SpaceScene& scene, const SpaceView& view,
                       const QSizeF& size, bool grey = false);

// The picture as an image of `size` logical pixels at `ratio` device pixels to each.
QImage renderSpacePicture(const SpaceScene& scene, const SpaceView& view, const QSize& size,
                          qreal ratio);

// The fonts of the picture's texts: its labels, its bold labels (the vectors' letters) and
// the legend, in pixels, so that they scale with the painter.
QFont pictureFont(bool bold);

} // namespace vectors::ui
