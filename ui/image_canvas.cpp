#include "image_canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace vectors::ui {

namespace {

QColor toQColor(RgbColor color) {
    return QColor(color.red, color.green, color.blue);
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

ImageCanvas::ImageCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), penColor_(toQColor(clBlack)),
      brushColor_(toQColor(clWhite)), font_(QGuiApplication::font()),
      textColor_(QGuiApplication::palette().color(QPalette::WindowText)) {
    image_.fill(toQColor(clWhite));
    font_.setPointSize(8);
    // Plain pixels of the text colour, as on a bitmap font: no smoothing into the box colour.
    font_.setStyleStrategy(QFont::NoAntialias);
}

void ImageCanvas::setPenColor(RgbColor color) {
    penColor_ = toQColor(color);
}

void ImageCanvas::setPenWidth(int width) {
    penWidth_ = std::max(width, 1);
}

void ImageCanvas::setBrushColor(RgbColor color) {
    brushColor_ = toQColor(color);
}

void ImageCanvas::preparePainter(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(brushColor_);
    painter.setFont(font_);
}

// The outline is laid as strips of the pen's width along the inside of the edges: a stroked
// rectangle would reach one pixel beyond x2 - 1 and y2 - 1.
void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
    const QRect area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (area.isEmpty()) {
        return;
    }
    QPainter painter(&image_);
    painter.fillRect(area, brushColor_);
    const int edge = std::min({penWidth_, area.width(), area.height()});
    painter.fillRect(QRect(area.left(), area.top(), area.width(), edge), penColor_);
    painter.fillRect(QRect(area.left(), area.bottom() - edge + 1, area.width(), edge), penColor_);
    painter.fillRect(QRect(area.left(), area.top(), edge, area.height()), penColor_);
    painter.fillRect(QRect(area.right() - edge + 1, area.top(), edge, area.height()), penColor_);
}

void ImageCanvas::moveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void ImageCanvas::lineTo(int x, int y) {
    const QPoint end(x, y);
    QPainter painter(&image_);
    preparePainter(painter);
    painter.drawLine(position_, end);
    position_ = end;
}

void ImageCanvas::textOut(int x, int y, const std::string& text) {
    QPainter painter(&image_);
    preparePainter(painter);
    painter.setPen(textColor_);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(brushColor_);
    // (x, y) is the top of the text's box; Qt places text by its baseline.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), QString::fromStdString(text));
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    [[maybe_unused]] static const bool accessibleAsGraphic = [] {
        QAccessible::installFactory(imageBoxAccessible);
        return true;
    }();
}

void ImageBox::setImage(const QImage* image) {
    image_ = image;
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (image_ == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *image_);
}

} // namespace vectors::ui
