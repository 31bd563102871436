#pragma once
// A 400 by 400 canvas that draws nothing and checks, call by call, that a vector drawing stays
// where the plot's scale puts it: every tip of a vector and every point a drawing moves to
// (the origin, a tip, the end of a tick) within 10…390, every barb end within 3…397 and at most
// 8 pixels from the tip it starts at, every tick 6 pixels long across its axis. Labels may run
// past the edge, so only their text is looked at: a number as the general format writes it.
//
// With the pen 2 pixels wide a drawing draws a line to a tip followed by that tip's two barbs,
// once for vector a or b and twice (the grey copy of b, then the red sum) for the sum.

#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "plot/plot_canvas.h"

namespace vectors::test {

class BoundedCanvas : public PlotCanvas {
public:
    int width() const override { return 400; }
    int height() const override { return 400; }

    // From now on the calls belong to the drawing named.
    void startDrawing(const char* name) {
        drawing = name;
        wideLines = 0;
    }

    void setPenColor(RgbColor) override {}
    void setBrushColor(RgbColor) override {}
    void setPenWidth(int width) override {
        if (drawing && width != 1 && width != 2) {
            fail("a pen " + std::to_string(width) + " pixels wide");
        }
        pen = width;
    }
    void rectangle(int, int, int, int) override {
        if (drawing) {
            fail("a rectangle");
        }
    }
    void moveTo(int x, int y) override {
        if (drawing && !within(x, y, 10, 390)) {
            fail("a move to " + point(x, y));
        }
        currentX = x;
        currentY = y;
    }
    void lineTo(int x, int y) override {
        if (drawing) {
            checkLine(x, y);
        }
        currentX = x;
        currentY = y;
    }
    void textOut(int, int, const std::string& text) override {
        if (!drawing) {
            return;
        }
        if (text.empty() || text.find_first_not_of("0123456789-,.E") != std::string::npos) {
            fail("a label «" + shown(text) + "»");
        }
    }

private:
    static bool within(int x, int y, int low, int high) {
        return x >= low && x <= high && y >= low && y <= high;
    }
    static std::string point(int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }

    void checkLine(int x, int y) {
        if (pen == 1) {
            const bool tick = (x == currentX && std::abs(y - currentY) == 6) ||
                              (y == currentY && std::abs(x - currentX) == 6);
            if (!tick || !within(x, y, 10, 390)) {
                fail("a tick from " + point(currentX, currentY) + " to " + point(x, y));
            }
            return;
        }
        if (wideLines++ % 3 == 0) {
            if (!within(x, y, 10, 390)) {
                fail("a tip at " + point(x, y));
            }
            tipX = x;
            tipY = y;
            return;
        }
        if (currentX != tipX || currentY != tipY) {
            fail("a barb from " + point(currentX, currentY) + ", not from the tip " +
                 point(tipX, tipY));
        }
        if (!within(x, y, 3, 397) || std::abs(x - tipX) > 8 || std::abs(y - tipY) > 8) {
            fail("a barb end at " + point(x, y) + " for the tip " + point(tipX, tipY));
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        finding(std::string(drawing) + " drew " + what);
    }

    const char* drawing = nullptr; // none yet: the frame is not checked
    int pen = 1;
    int wideLines = 0;
    int currentX = 0;
    int currentY = 0;
    int tipX = 0;
    int tipY = 0;
};

} // namespace vectors::test
