#include "plot_window/image_canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vectors::ui {

namespace {

QColor toQColor(RgbColor color) {
    return QColor(color.red, color.green, color.blue);
}

// Where a line goes, in logical pixels right and down from its coordinates. Qt centres a line
// on its coordinates. At ratio 1 it sets the pixels right of and below the centre of a line of
// odd width, so each line lands on its own pixels. Once the painter scales, a line of odd width
// centred on a whole coordinate reaches half a logical pixel to either side of it: at ratio 2 a
// line at y covers the device rows 2y - 1 and 2y, where the logical pixel y is the rows 2y and
// 2y + 1 (and a filled rectangle is there). Half a logical pixel further, it covers its own
// logical pixels at any ratio. A line of even width needs no shift.
qreal lineOffset(int penWidth, qreal ratio) {
    return ratio > 1 && penWidth % 2 == 1 ? 0.5 : 0.0;
}

// A screen reader meets the image control as a picture, not as an empty pane.
QAccessibleInterface* imageBoxAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ImageBox::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

ImageCanvas::ImageCanvas(int width, int height, qreal devicePixelRatio)
    : logicalSize_(width, height), ratio_(std::max(devicePixelRatio, qreal(1))) {}

const QImage& ImageCanvas::image() const {
    if (picture_.isNull() && !logicalSize_.isEmpty()) {
        startPicture();
        for (const Step& step : steps_) {
            perform(step);
        }
    }
    return picture_;
}

void ImageCanvas::startPicture() const {
    picture_ = QImage(int(std::ceil(logicalSize_.width() * ratio_)),
                      int(std::ceil(logicalSize_.height() * ratio_)), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio_);
    picture_.fill(toQColor(clWhite));
    state_ = State{toQColor(clBlack), 1, toQColor(clWhite), QPoint()};
    font_ = QGuiApplication::font();
    font_.setPointSize(8);
    // Plain pixels of the text colour, as on a bitmap font: no smoothing into the box colour.
    font_.setStyleStrategy(QFont::NoAntialias);
}

void ImageCanvas::setDevicePixelRatio(qreal ratio) {
    ratio = std::max(ratio, qreal(1));
    if (ratio == ratio_) {
        return;
    }
    ratio_ = ratio;
    picture_ = QImage();
}

void ImageCanvas::setPenColor(RgbColor color) {
    record({Step::PenColor, 0, 0, 0, 0, color, {}});
}

void ImageCanvas::setPenWidth(int width) {
    record({Step::PenWidth, width, 0, 0, 0, {}, {}});
}

void ImageCanvas::setBrushColor(RgbColor color) {
    record({Step::BrushColor, 0, 0, 0, 0, color, {}});
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
    record({Step::Rectangle, x1, y1, x2, y2, {}, {}});
}

void ImageCanvas::moveTo(int x, int y) {
    record({Step::MoveTo, x, y, 0, 0, {}, {}});
}

void ImageCanvas::lineTo(int x, int y) {
    record({Step::LineTo, x, y, 0, 0, {}, {}});
}

void ImageCanvas::textOut(int x, int y, const std::string& text) {
    record({Step::TextOut, x, y, 0, 0, {}, text});
}

void ImageCanvas::record(Step step) {
    steps_.push_back(std::move(step));
    if (!picture_.isNull()) {
        perform(steps_.back());
    }
}

// Logical coordinates throughout: the painter of a picture with a device pixel ratio scales
// them to device pixels itself.
void ImageCanvas::perform(const Step& step) const {
    switch (step.kind) {
    case Step::PenColor:
        state_.penColor = toQColor(step.color);
        return;
    case Step::PenWidth:
        state_.penWidth = std::max(step.x1, 1);
        return;
    case Step::BrushColor:
        state_.brushColor = toQColor(step.color);
        return;
    case Step::MoveTo:
        state_.position = QPoint(step.x1, step.y1);
        return;
    case Step::Rectangle: {
        // The outline is laid as strips of the pen's width along the inside of the edges: a
        // stroked rectangle would reach one pixel beyond x2 - 1 and y2 - 1.
        const QRect area(QPoint(std::min(step.x1, step.x2), std::min(step.y1, step.y2)),
                         QPoint(std::max(step.x1, step.x2) - 1, std::max(step.y1, step.y2) - 1));
        if (area.isEmpty()) {
            return;
        }
        QPainter painter(&picture_);
        painter.fillRect(area, state_.brushColor);
        const int edge = std::min({state_.penWidth, area.width(), area.height()});
        painter.fillRect(QRect(area.left(), area.top(), area.width(), edge), state_.penColor);
        painter.fillRect(QRect(area.left(), area.bottom() - edge + 1, area.width(), edge),
                         state_.penColor);
        painter.fillRect(QRect(area.left(), area.top(), edge, area.height()), state_.penColor);
        painter.fillRect(QRect(area.right() - edge + 1, area.top(), edge, area.height()),
                         state_.penColor);
        return;
    }
    case Step::LineTo: {
        const QPoint end(step.x1, step.y1);
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const qreal offset = lineOffset(state_.penWidth, picture_.devicePixelRatio());
        painter.translate(offset, offset);
        painter.setPen(
            QPen(state_.penColor, state_.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawLine(state_.position, end);
        state_.position = end;
        return;
    }
    case Step::TextOut: {
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font_);
        const QFontMetrics metrics = painter.fontMetrics();
        const QString text = QString::fromStdString(step.text);
        // The box, opaque in the brush colour, in whole logical pixels; the text in black, as
        // everything on the picture keeps its own colour whatever the desktop's palette.
        painter.fillRect(QRect(step.x1, step.y1, metrics.horizontalAdvance(text), metrics.height()),
                         state_.brushColor);
        painter.setPen(toQColor(clBlack));
        // (x, y) is the top of the text's box; Qt places text by its baseline.
        painter.drawText(QPoint(step.x1, step.y1 + metrics.ascent()), text);
        return;
    }
    }
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    [[maybe_unused]] static const bool accessibleAsGraphic = [] {
        QAccessible::installFactory(imageBoxAccessible);
        return true;
    }();
}

ImageBox::~ImageBox() = default;

void ImageBox::draw(const std::function<void(PlotCanvas&)>& drawing) {
    if (!canvas_) {
        canvas_ = std::make_unique<ImageCanvas>(width(), height(), devicePixelRatioF());
    }
    drawing(*canvas_);
    update();
}

void ImageBox::clear() {
    canvas_.reset();
    update();
}

const QImage& ImageBox::picture() const {
    static const QImage nothing;
    return canvas_ ? canvas_->image() : nothing;
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (!canvas_) {
        return;
    }
    // The window may have come to a screen of another ratio since the last paint.
    canvas_->setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), canvas_->image());
}

} // namespace vectors::ui
