#include "main_window/button_pictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

namespace vectors::ui {

namespace {

// The colour of the lines a picture draws over its button: the button's text colour of the
// desktop's palette, so that the picture stands out from the button as its caption does, on a
// light colour scheme and a dark one.
QColor lineColor(QIcon::Mode mode) {
    return QGuiApplication::palette().color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
}

// The pictures of the "Выход" and "Теория" buttons, drawn when a button is first painted. The
// style's standard icons would search the desktop's icon themes and load image files while the
// window is being built, which costs more than building the rest of the window.
class ButtonPicture : public QIconEngine {
public:
    enum Kind { Exit, Theory };
    explicit ButtonPicture(Kind kind) : kind_(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF box(rect.x() + (rect.width() - side) / 2,
                         rect.y() + (rect.height() - side) / 2, side, side);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (kind_ == Exit) {
            drawCross(*painter, box, lineColor(mode));
        } else {
            drawLifebuoy(*painter, box, lineColor(mode));
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Every repaint of a button asks again; the picture changes only with its size and the
        // palette's colour.
        const QColor color = lineColor(mode);
        if (cached_.size() != size || cachedColor_ != color) {
            cached_ = QPixmap(size);
            cached_.fill(Qt::transparent);
            QPainter painter(&cached_);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
            cachedColor_ = color;
        }
        return cached_;
    }

    QIconEngine* clone() const override { return new ButtonPicture(kind_); }
    bool isNull() override { return false; }

private:
    static void drawCross(QPainter& painter, const QRectF& box, const QColor& lines) {
        const qreal side = box.width();
        painter.setPen(QPen(lines, side * 0.16, Qt::SolidLine, Qt::RoundCap));
        const qreal near = side * 0.22;
        const qreal far = side * 0.78;
        painter.drawLine(box.topLeft() + QPointF(near, near), box.topLeft() + QPointF(far, far));
        painter.drawLine(box.topLeft() + QPointF(far, near), box.topLeft() + QPointF(near, far));
    }

    // The ring keeps a lifebuoy's own white and red on any button; its edges are drawn in the
    // palette's colour.
    static void drawLifebuoy(QPainter& painter, const QRectF& box, const QColor& lines) {
        const qreal side = box.width();
        const qreal ring = side * 0.26;
        const QRectF middle = box.adjusted(side * 0.06 + ring / 2, side * 0.06 + ring / 2,
                                           -side * 0.06 - ring / 2, -side * 0.06 - ring / 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, ring, Qt::SolidLine, Qt::FlatCap));
        painter.drawEllipse(middle);
        painter.setPen(QPen(QColor(220, 40, 40), ring, Qt::SolidLine, Qt::FlatCap));
        for (int quarter = 0; quarter < 4; ++quarter) {
            painter.drawArc(middle, (quarter * 90 + 25) * 16, 40 * 16);
        }
        painter.setPen(QPen(lines, std::max(side / 16, 1.0)));
        painter.drawEllipse(middle.adjusted(-ring / 2, -ring / 2, ring / 2, ring / 2));
        painter.drawEllipse(middle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }

    Kind kind_;
    QPixmap cached_;
    QColor cachedColor_;
};

} // namespace

QIcon exitPicture() {
    return QIcon(new ButtonPicture(ButtonPicture::Exit));
}

QIcon theoryPicture() {
    return QIcon(new ButtonPicture(ButtonPicture::Theory));
}

} // namespace vectors::ui
