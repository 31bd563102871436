#include "plot/plot_geometry.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "number_text/number_text.h"

namespace vectors {

namespace {

// The pixel positions are worked out as extended reals from the stored doubles; a plot
// field is rounded to a double when it is stored and later steps read that double back.
Extended plotX(const Vector3& v, const SharedValues& values) {
    return Extended{v.x} * values.plotScale + values.plotCenter;
}

Extended plotY(const Vector3& v, const SharedValues& values) {
    return Extended{values.plotCenter} - Extended{v.y} * values.plotScale;
}

void moveToTip(PlotCanvas& canvas, const Vector3& v, const SharedValues& values) {
    canvas.moveTo(roundHalfEven(plotX(v, values)), roundHalfEven(plotY(v, values)));
}

void lineToTip(PlotCanvas& canvas, const Vector3& v, const SharedValues& values) {
    canvas.lineTo(roundHalfEven(plotX(v, values)), roundHalfEven(plotY(v, values)));
}

void moveToOrigin(PlotCanvas& canvas, const SharedValues& values) {
    const int centre = roundHalfEven(values.plotCenter);
    canvas.moveTo(centre, centre);
}

// Two 7-pixel barbs at the tip of `tip`, 150 degrees to either side of the direction of
// `direction` as it appears on the image (y downwards, hence the negated y).
void drawArrowhead(PlotCanvas& canvas, SharedValues& values, const Vector3& tip,
                   const Vector3& direction) {
    const Extended rise = -Extended{direction.y} * values.plotScale;
    const Extended run = Extended{direction.x} * values.plotScale;
    values.arrowAngle = toStored(std::atan2(rise, run) * 180 / pi);

    // Only the offsets are rounded before the unrounded tip is added, so a barb end can lie a
    // pixel off tip plus offset when the tip falls exactly between two pixels.
    const Extended phi1 = (Extended{values.arrowAngle} + 150) * pi / 180;
    values.barb1X = toStored(roundHalfEven(7 * std::cos(phi1)) + plotX(tip, values));
    values.barb1Y = toStored(roundHalfEven(7 * std::sin(phi1)) + plotY(tip, values));
    const Extended phi2 = (Extended{values.arrowAngle} - 150) * pi / 180;
    values.barb2X = toStored(roundHalfEven(7 * std::cos(phi2)) + plotX(tip, values));
    values.barb2Y = toStored(roundHalfEven(7 * std::sin(phi2)) + plotY(tip, values));

    moveToTip(canvas, tip, values);
    canvas.lineTo(roundHalfEven(values.barb1X), roundHalfEven(values.barb1Y));
    moveToTip(canvas, tip, values);
    canvas.lineTo(roundHalfEven(values.barb2X), roundHalfEven(values.barb2Y));
}

// Ticks across both axes at the coordinates of v, each labelled with the stored coordinate.
void drawAxisMarks(PlotCanvas& canvas, const SharedValues& values, const Vector3& v) {
    const Extended centre = values.plotCenter;
    const Extended x = plotX(v, values);
    const Extended y = plotY(v, values);

    canvas.moveTo(roundHalfEven(x), roundHalfEven(centre - 3));
    canvas.lineTo(roundHalfEven(x), roundHalfEven(centre + 3));
    canvas.textOut(roundHalfEven(x - 5), roundHalfEven(centre + 6), formatReal(v.x));

    canvas.moveTo(roundHalfEven(centre - 3), roundHalfEven(y));
    canvas.lineTo(roundHalfEven(centre + 3), roundHalfEven(y));
    canvas.textOut(roundHalfEven(centre + 3 + 3), roundHalfEven(y), formatReal(v.y));
}

void drawSingleVector(PlotCanvas& canvas, SharedValues& values, const Vector3& v, RgbColor color) {
    canvas.setPenColor(color);
    canvas.setPenWidth(2);
    moveToOrigin(canvas, values);
    lineToTip(canvas, v, values);
    drawArrowhead(canvas, values, v, v);
    canvas.setPenWidth(1);
    drawAxisMarks(canvas, values, v);
}

} // namespace

int roundHalfEven(Extended value) {
    // The range test comes first (a NaN fails it too), so the floor below fits in 64 bits.
    constexpr Extended low = Extended{INT_MIN} - 1;
    constexpr Extended high = Extended{INT_MAX} + 1;
    if (!(value > low && value < high)) {
        throw FloatFault(FloatFaultKind::InvalidOperation);
    }
    // Explicit, so the result does not depend on the floating-point rounding mode. The
    // difference from the floor is exact: it only keeps bits that the value already has.
    const Extended below = std::floor(value);
    const Extended fraction = value - below;
    auto result = static_cast<std::int64_t>(below);
    if (fraction > 0.5L || (fraction == 0.5L && result % 2 != 0)) {
        ++result;
    }
    if (result < INT_MIN || result > INT_MAX) {
        throw FloatFault(FloatFaultKind::InvalidOperation);
    }
    return static_cast<int>(result);
}

void preparePlot(SharedValues& values) {
    const double candidates[] = {std::fabs(values.a.y), std::fabs(values.b.x),
                                 std::fabs(values.b.y), std::fabs(values.r.x),
                                 std::fabs(values.r.y)};
    values.plotMax = std::fabs(values.a.x);
    for (const double candidate : candidates) {
        if (candidate > values.plotMax) {
            values.plotMax = candidate;
        }
    }

    // plotMax is stored before the division, so it stays 0 when the division faults.
    const Extended numerator = Extended{values.plotCenter} - 10;
    if (values.plotMax == 0) {
        throw FloatFault(numerator == 0 ? FloatFaultKind::InvalidOperation
                                        : FloatFaultKind::DivisionByZero);
    }
    values.plotScale = toStored(numerator / values.plotMax);
}

void drawPlotFrame(PlotCanvas& canvas, SharedValues& values) {
    const int w = canvas.width();
    const int h = canvas.height();
    const int halfW = w / 2;
    const int halfH = h / 2;
    values.plotCenter = halfW;

    // The pen is still the canvas's initial black one: it gives the image its outline.
    canvas.setBrushColor(clCream);
    canvas.rectangle(0, 0, w, h);
    canvas.setPenColor(clGray);

    canvas.moveTo(halfW, 10);
    canvas.lineTo(halfW, h - 10);
    canvas.moveTo(halfW, 10);
    canvas.lineTo(halfW + 5, 15);
    canvas.moveTo(halfW, 10);
    canvas.lineTo(halfW - 5, 15);

    canvas.moveTo(10, halfH);
    canvas.lineTo(w - 10, halfH);
    canvas.lineTo(w - 15, halfH + 5);
    canvas.moveTo(w - 10, halfH);
    canvas.lineTo(w - 15, halfH - 5);
}

void drawVectorA(PlotCanvas& canvas, SharedValues& values) {
    drawSingleVector(canvas, values, values.a, clNavy);
}

void drawVectorB(PlotCanvas& canvas, SharedValues& values) {
    drawSingleVector(canvas, values, values.b, clGreen);
}

void drawSumVector(PlotCanvas& canvas, SharedValues& values) {
    canvas.setPenColor(clGray);
    canvas.setPenWidth(2);
    // The grey copy of b ends at r as stored, which is a + b only after a Sum.
    moveToTip(canvas, values.a, values);
    lineToTip(canvas, values.r, values);
    drawArrowhead(canvas, values, values.r, values.b);

    canvas.setPenColor(clRed);
    moveToOrigin(canvas, values);
    lineToTip(canvas, values.r, values);
    drawArrowhead(canvas, values, values.r, values.r);

    canvas.setPenWidth(1);
    canvas.setPenColor(clBlack);
    drawAxisMarks(canvas, values, values.r);
}

} // namespace vectors
