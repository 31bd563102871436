#pragma once
// The plot's canvas over an off-screen picture, and the control that shows the picture.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "plot_canvas.h"

class QPainter;

namespace vectors::ui {

// PlotCanvas over a QImage, drawn without smoothing so that every line and box lands on the
// pixels the plot geometry computes. Pen, brush and current position persist between calls.
class ImageCanvas : public PlotCanvas {
public:
    // A blank (white) picture; the pen is black of width 1, the brush white, the font the
    // desktop's default at 8 points in the window-text colour.
    explicit ImageCanvas(int width = 400, int height = 400);

    const QImage& image() const { return image_; }

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    void setPenColor(RgbColor color) override;
    void setPenWidth(int width) override;
    void setBrushColor(RgbColor color) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;

private:
    void preparePainter(QPainter& painter) const;

    QImage image_;
    QColor penColor_;
    int penWidth_ = 1;
    QColor brushColor_;
    QPoint position_;
    QFont font_;
    QColor textColor_;
};

// Shows an image unscaled with its top-left corner at the control's; takes no focus; a screen
// reader meets it as a picture (its accessible name and description say which). The image
// belongs to someone else and must outlive the control or be replaced first.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);
    void setImage(const QImage* image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* image_ = nullptr;
};

} // namespace vectors::ui
