#pragma once
// The plot's canvas over an off-screen picture, and the control that owns and shows it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plot/plot_canvas.h"

class QPainter;

namespace vectors::ui {

// PlotCanvas over a QImage of a given size in logical pixels, held at a device pixel ratio: a
// screen of ratio 2 shows every logical pixel as 2 by 2 device pixels, and the picture has them
// all, so that lines and digits are drawn at the screen's own resolution instead of being
// stretched. The geometry sees the logical size only (width() and height()), and every
// operation lands on the device pixels of the logical pixels it covers at ratio 1. Nothing is
// smoothed; pen, brush and current position persist between calls.
//
// The canvas keeps every operation, so that the picture can be drawn again at another ratio
// when its window moves to another screen: the drawings accumulate and cannot be redone from the
// shared values, whose scale may have changed since. The picture itself is drawn from that
// record when it is first asked for, and kept up with every operation after: a plot window
// that has not been shown yet holds no pixels (a picture of 400 by 400 is 625 KiB at ratio 1,
// four times that at ratio 2).
class ImageCanvas : public PlotCanvas {
public:
    // A blank (white) picture; the pen is black of width 1, the brush white, the font the
    // desktop's default at 8 points in black (the application's font when the picture is
    // made). A ratio below 1 counts as 1.
    explicit ImageCanvas(int width = 400, int height = 400, qreal devicePixelRatio = 1);

    // The picture: width() by height() logical pixels, each ratio by ratio device pixels, so
    // that QImage::width() gives the size in device pixels.
    const QImage& image() const;
    qreal devicePixelRatio() const { return ratio_; }
    // Everything drawn so far is drawn again on a new picture at `ratio`.
    void setDevicePixelRatio(qreal ratio);

    int width() const override { return logicalSize_.width(); }
    int height() const override { return logicalSize_.height(); }
    void setPenColor(RgbColor color) override;
    void setPenWidth(int width) override;
    void setBrushColor(RgbColor color) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;

private:
    // One operation as it was asked for.
    struct Step {
        enum Kind { PenColor, PenWidth, BrushColor, Rectangle, MoveTo, LineTo, TextOut };
        Kind kind;
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        RgbColor color;
        std::string text;
    };
    // Pen, brush and current position: what an operation leaves for the next.
    struct State {
        QColor penColor;
        int penWidth = 1;
        QColor brushColor;
        QPoint position;
    };

    void record(Step step);
    // On the picture; both only once it exists.
    void perform(const Step& step) const;
    void startPicture() const;

    QSize logicalSize_;
    qreal ratio_;
    std::vector<Step> steps_;
    // The picture, the state of its drawing and the font of its texts, made from steps_ on the
    // first request after a new ratio (a null picture until then).
    mutable QImage picture_;
    mutable State state_;
    mutable QFont font_;
};

// The image control: owns the picture it shows, created blank the first time something is
// drawn on it, at the control's size and the device pixel ratio of its screen, and shown
// unscaled with its top-left corner at the control's. When the control comes to a screen of
// another ratio, the picture is drawn again at that ratio. Takes no focus; a screen reader meets
// it as a picture (its accessible name and description say which).
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);
    ~ImageBox() override;

    // Runs `drawing` on the picture's canvas, then repaints.
    void draw(const std::function<void(PlotCanvas&)>& drawing);
    // Drops the picture with its record of operations: the next drawing starts a new blank
    // picture, as the first one did.
    void clear();
    // The picture as drawn so far; a null image while nothing has been drawn.
    const QImage& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<ImageCanvas> canvas_;
};

} // namespace vectors::ui
