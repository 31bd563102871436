#pragma once
// The calculation core of the vectors calculator.
//
// A press of a Calculate button hands the page's field texts (InputTexts) to calculateSpace
// or calculatePlane. They test the needed fields for emptiness (neededRoles), parse each with
// parseReal or parseInteger into the one SharedValues record, compute in extended precision,
// store the results as doubles and return the result text written by formatReal, or
// NotEnoughData. Failures are exceptions: ConversionError for a text that is not a number,
// FloatFault for an arithmetic fault. The reports (buildSpaceReport, buildPlaneReport) and the
// plot (preparePlot and the draw functions over a PlotCanvas) read only the shared values,
// never the fields.

#include "arithmetic/extended.h"
#include "arithmetic/float_environment.h"
#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "pages/plane_operations.h"
#include "pages/plane_report.h"
#include "plot/plot_canvas.h"
#include "plot/plot_geometry.h"
#include "pages/shared_values.h"
#include "pages/space_operations.h"
#include "pages/space_report.h"
