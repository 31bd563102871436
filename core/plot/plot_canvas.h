#pragma once
// The canvas operations the vector plot draws with. The plot window implements them over its
// image; tests implement them by recording each call.

#include <string>

#include "palette/palette.h"

namespace vectors {

// A new canvas has the pen clBlack of width 1, the brush clWhite and the default UI font.
// It keeps pen, brush and current position from one call to the next.
class PlotCanvas {
public:
    virtual ~PlotCanvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setPenColor(RgbColor color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setBrushColor(RgbColor color) = 0;
    // Fills with the brush and outlines with the pen the pixels x1..x2-1, y1..y2-1.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // The text's box has its top-left corner at (x, y) and is opaque in the brush colour.
    virtual void textOut(int x, int y, const std::string& text) = 0;
};

} // namespace vectors
