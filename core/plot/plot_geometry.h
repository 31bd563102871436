#pragma once
// The vector plot: the scale, the frame, and the three drawings as canvas operations on
// integer pixels (origin top-left, y downwards).

#include "arithmetic/extended.h"
#include "plot/plot_canvas.h"
#include "pages/shared_values.h"

namespace vectors {

// The nearest integer, halves to the even neighbour (342.5 -> 342, 337.5 -> 338, -3.5 -> -4).
// Raises FloatFault(InvalidOperation) for a NaN or a value outside the range of int.
int roundHalfEven(Extended value);

// plotMax and plotScale from a, b and r; FloatFault(DivisionByZero) when all six are zero,
// FloatFault(Overflow) when the scale exceeds a double. plotScale is unchanged on failure.
void preparePlot(SharedValues& values);

// Background, outline and the two axes; sets plotCenter. Runs once on a new canvas.
void drawPlotFrame(PlotCanvas& canvas, SharedValues& values);

void drawVectorA(PlotCanvas& canvas, SharedValues& values);
void drawVectorB(PlotCanvas& canvas, SharedValues& values);
// b from the tip of a to the tip of r (grey), then r from the origin (red).
void drawSumVector(PlotCanvas& canvas, SharedValues& values);

} // namespace vectors
