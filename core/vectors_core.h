#pragma once
// The calculation core of the vectors calculator.
//
// A press of a Calculate button hands the page's field texts (InputTexts) to calculate, with
// the page and the operation. The page's description (pages/page_description.h) holds the
// operation's row: the needed fields, tested for emptiness and then parsed with parseReal or
// parseInteger into the one SharedValues record, the formulas, computed in extended precision
// and stored as doubles, and the result text written by formatReal; or the outcome is
// NotEnoughData, or NoDirection where a zero vector has no direction to give. Failures are
// exceptions that name the field or result concerned: ConversionError for a text that is not
// a number, FloatFault for an arithmetic fault. The report (buildReport, from the same row) and
// the plot (preparePlot and the draw functions over a PlotCanvas) read only the shared values,
// never the fields. The report ends with what the result means (conclusions/conclusions.h), from
// the stored inputs of the operation, decided in exact arithmetic; planeAngleHint says when the
// plane page's typed angle and its coordinates disagree.

#include "arithmetic/extended.h"
#include "arithmetic/float_environment.h"
#include "arithmetic/float_fault.h"
#include "conclusions/conclusions.h"
#include "number_text/number_text.h"
#include "pages/calculation_failure.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "plot/plot_canvas.h"
#include "plot/plot_geometry.h"
