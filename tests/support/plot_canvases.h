#pragma once
// Canvases for the plot tests: one that passes every operation on to another canvas and keeps
// what it was asked to write, one that passes on only the straight lines and the rectangles,
// and the worked example drawn on any canvas.

#include <string>
#include <vector>

#include "plot/plot_canvas.h"
#include "plot/plot_geometry.h"
#include "pages/shared_values.h"

namespace vectors::test {

// Passes every operation on to `target`.
class ForwardingCanvas : public PlotCanvas {
public:
    explicit ForwardingCanvas(PlotCanvas& target) : target(target) {}

    int width() const override { return target.width(); }
    int height() const override { return target.height(); }
    void setPenColor(RgbColor color) override { target.setPenColor(color); }
    void setPenWidth(int width) override { target.setPenWidth(width); }
    void setBrushColor(RgbColor color) override { target.setBrushColor(color); }
    void rectangle(int x1, int y1, int x2, int y2) override { target.rectangle(x1, y1, x2, y2); }
    void moveTo(int x, int y) override {
        target.moveTo(x, y);
        at = {x, y};
    }
    void lineTo(int x, int y) override {
        target.lineTo(x, y);
        at = {x, y};
    }
    void textOut(int x, int y, const std::string& text) override { target.textOut(x, y, text); }

protected:
    struct Point {
        int x = 0;
        int y = 0;
    };
    PlotCanvas& target;
    Point at; // the current position
};

// Keeps the place and text of every label.
class LabelKeepingCanvas : public ForwardingCanvas {
public:
    using ForwardingCanvas::ForwardingCanvas;
    struct Label {
        int x;
        int y;
        std::string text;
    };
    std::vector<Label> labels;

    void textOut(int x, int y, const std::string& text) override {
        ForwardingCanvas::textOut(x, y, text);
        labels.push_back({x, y, text});
    }
};

// Passes on only horizontal and vertical lines and rectangles: a slanted line only moves the
// current position, and text is left out.
class StraightLinesCanvas : public ForwardingCanvas {
public:
    using ForwardingCanvas::ForwardingCanvas;

    void lineTo(int x, int y) override {
        if (x == at.x || y == at.y) {
            ForwardingCanvas::lineTo(x, y);
        } else {
            ForwardingCanvas::moveTo(x, y);
        }
    }
    void textOut(int, int, const std::string&) override {}
};

// The frame and the three drawings after a plane Sum of a = (3; 1) and b = (1; 3).
inline void drawWorkedExample(PlotCanvas& canvas) {
    SharedValues values;
    drawPlotFrame(canvas, values);
    values.a = {3, 1, 0};
    values.b = {1, 3, 0};
    values.r = {4, 4, 0};
    preparePlot(values);
    drawVectorA(canvas, values);
    drawVectorB(canvas, values);
    drawSumVector(canvas, values);
}

} // namespace vectors::test
