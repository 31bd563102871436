#pragma once
// A canvas that draws nothing and writes down each operation as a line of text, so that a
// test can compare a whole drawing with a table of expected operations, e.g.
// "setPenColor(0,0,128)", "moveTo(200,200)", "textOut(338,206,3)". It also keeps the pen,
// brush and position the way a real canvas would, for tests of the state a drawing leaves.

#include <string>
#include <utility>
#include <vector>

#include "plot/plot_canvas.h"

namespace vectors::test {

// A straight line as lineTo drew it, with the pen it was drawn with.
struct Segment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    RgbColor color;
    int width = 1;
};

class RecordingCanvas : public PlotCanvas {
public:
    explicit RecordingCanvas(int width = 400, int height = 400) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    void setPenColor(RgbColor color) override {
        penColor_ = color;
        record("setPenColor(" + text(color) + ")");
    }
    void setPenWidth(int width) override {
        penWidth_ = width;
        record("setPenWidth(" + std::to_string(width) + ")");
    }
    void setBrushColor(RgbColor color) override {
        brushColor_ = color;
        record("setBrushColor(" + text(color) + ")");
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        record("rectangle(" + point(x1, y1) + "," + point(x2, y2) + ")");
    }
    void moveTo(int x, int y) override {
        x_ = x;
        y_ = y;
        record("moveTo(" + point(x, y) + ")");
    }
    void lineTo(int x, int y) override {
        segments_.push_back({x_, y_, x, y, penColor_, penWidth_});
        x_ = x;
        y_ = y;
        record("lineTo(" + point(x, y) + ")");
    }
    void textOut(int x, int y, const std::string& text) override {
        record("textOut(" + point(x, y) + "," + text + ")");
    }

    // Every operation since construction or the last clearLog(), oldest first.
    const std::vector<std::string>& log() const { return log_; }
    // The lines drawn, oldest first.
    const std::vector<Segment>& segments() const { return segments_; }
    void clearLog() {
        log_.clear();
        segments_.clear();
    }

    RgbColor penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    RgbColor brushColor() const { return brushColor_; }
    int x() const { return x_; }
    int y() const { return y_; }

    static std::string text(RgbColor color) {
        return std::to_string(color.red) + "," + std::to_string(color.green) + "," +
               std::to_string(color.blue);
    }

private:
    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void record(std::string entry) { log_.push_back(std::move(entry)); }

    int width_;
    int height_;
    // A new canvas: black pen of width 1, white brush.
    RgbColor penColor_ = clBlack;
    int penWidth_ = 1;
    RgbColor brushColor_ = clWhite;
    int x_ = 0;
    int y_ = 0;
    std::vector<std::string> log_;
    std::vector<Segment> segments_;
};

} // namespace vectors::test
