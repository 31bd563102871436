/*
 * Checks the rounding, scaling and drawing of the vector plot by recording canvas calls and
 * comparing them with expected steps. The data flows through SharedValues: drawPlotFrame stores
 * the centre, preparePlot turns the centre and the largest coordinate into a scale, and the vector
 * drawings use both to place tips, arrowheads, ticks and labels. That order matters, because a
 * scale worked out before the frame starts from a zero centre. Expected pixels depend on rounding
 * halves to even, which has its own tests first. The fixtures draw the frame and clear the log, so
 * that the drawing tests see only their own steps.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "number_text/number_text.h"
#include "plot/plot_geometry.h"
#include "support/recording_canvas.h"

using vectors::Extended;
using vectors::FloatFault;
using vectors::FloatFaultKind;
using vectors::roundHalfEven;
using vectors::SharedValues;
using vectors::Vector3;
using vectors::test::RecordingCanvas;

namespace {

using Drawing = std::vector<std::string>;

// An expected step may list the acceptable alternatives as "lineTo(384,203) | lineTo(384,204)",
// for the pixels that sit within a rounding error of a half.
std::vector<std::string> alternatives(const std::string& step) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = step.find(" | ", start);
        // When no bar is left, bar is npos and the length bar - start is still huge, so substr
        // stops at the end of the text. The last or only alternative therefore needs no separate
        // case.
        result.push_back(step.substr(start, bar - start));
        if (bar == std::string::npos) {
            return result;
        }
        // Skips the three characters of the separator, a space, the bar and a space.
        start = bar + 3;
    }
}

::testing::AssertionResult sameDrawing(const char*, const char*, const Drawing& expected,
                                       const Drawing& actual) {
    // Compares the shared length first, so a wrong step is reported by its index even when the
    // counts differ as well. Only when all shared steps match does the difference in length get
    // its own message.
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        bool found = false;
        for (const auto& choice : alternatives(expected[i])) {
            // An exact text match with any one alternative is enough for the step.
            found = found || choice == actual[i];
        }
        if (!found) {
            return ::testing::AssertionFailure()
                   << "step " << i << ": expected " << expected[i] << ", drawn " << actual[i];
        }
    }
    if (expected.size() != actual.size()) {
        std::ostringstream message;
        message << expected.size() << " steps expected, " << actual.size() << " drawn";
        if (actual.size() > common) {
            message << "; first extra step " << actual[common];
        } else {
            message << "; first missing step " << expected[common];
        }
        return ::testing::AssertionFailure() << message.str();
    }
    return ::testing::AssertionSuccess();
}

// The operations from `from` on: one drawing out of an accumulated log.
Drawing stepsFrom(const RecordingCanvas& canvas, std::size_t from) {
    // The value of from must not exceed the current log size; a size taken just before a drawing
    // meets this and yields only the steps added since.
    return Drawing(canvas.log().begin() + static_cast<std::ptrdiff_t>(from), canvas.log().end());
}

// The axes stop 10 pixels from each edge and cross at 200. The first barb of the horizontal axis
// has no moveTo before it, because the pen already stands at the arrow tip (390,200).
const Drawing frame400 = {
    "setBrushColor(255,251,240)",
    "rectangle(0,0,400,400)",
    "setPenColor(128,128,128)",
    "moveTo(200,10)",
    "lineTo(200,390)",
    "moveTo(200,10)",
    "lineTo(205,15)",
    "moveTo(200,10)",
    "lineTo(195,15)",
    "moveTo(10,200)",
    "lineTo(390,200)",
    "lineTo(385,205)",
    "moveTo(390,200)",
    "lineTo(385,195)",
};

// a = (3; 1), b = (1; 3) and r = (4; 4) as a plane Sum leaves them: plotMax 4, plotScale
// 47.5, and many coordinates exactly halfway between two pixels.
const Drawing workedVectorA = {
    "setPenColor(0,0,128)", "setPenWidth(2)",  "moveTo(200,200)",    "lineTo(342,152)",
    "moveTo(342,152)",      "lineTo(338,158)", "moveTo(342,152)",    "lineTo(336,152)",
    "setPenWidth(1)",       "moveTo(342,197)", "lineTo(342,203)",    "textOut(338,206,3)",
    "moveTo(197,152)",      "lineTo(203,152)", "textOut(206,152,1)",
};

// The unrounded tip is (247.5, 57.5), drawn as (248,58). The label x comes from the unrounded tip
// too: 247.5 - 5 = 242.5 rounds to 242, whereas 248 - 5 would give 243. Each tick reaches 3 pixels
// either side of its axis.
const Drawing workedVectorB = {
    "setPenColor(0,128,0)", "setPenWidth(2)",  "moveTo(200,200)",   "lineTo(248,58)",
    "moveTo(248,58)",       "lineTo(248,64)",  "moveTo(248,58)",    "lineTo(242,62)",
    "setPenWidth(1)",       "moveTo(248,197)", "lineTo(248,203)",   "textOut(242,206,1)",
    "moveTo(197,58)",       "lineTo(203,58)",  "textOut(206,58,3)",
};

// The grey part runs from the tip of a to the tip of r with an arrowhead along b, and the red part
// runs from the centre to the same tip with an arrowhead along r. Ticks and labels follow in
// black. The tip is exact here: 200 + 4 * 47.5 = 390 and 200 - 190 = 10.
const Drawing workedSum = {
    "setPenColor(128,128,128)", "setPenWidth(2)",  "moveTo(342,152)",   "lineTo(390,10)",
    "moveTo(390,10)",           "lineTo(391,17)",  "moveTo(390,10)",    "lineTo(385,15)",
    "setPenColor(255,0,0)",     "moveTo(200,200)", "lineTo(390,10)",    "moveTo(390,10)",
    "lineTo(388,17)",           "moveTo(390,10)",  "lineTo(383,12)",    "setPenWidth(1)",
    "setPenColor(0,0,0)",       "moveTo(390,197)", "lineTo(390,203)",   "textOut(385,206,4)",
    "moveTo(197,10)",           "lineTo(203,10)",  "textOut(206,10,4)",
};

// A 400 by 400 canvas with the frame drawn, the log cleared and '.' as the separator.
class PlotTest : public ::testing::Test {
protected:
    // The frame has to be drawn before a test calls preparePlot, since drawing it stores the
    // centre (200) that the scale is computed from. Clearing the log afterwards lets tests compare
    // only their own steps.
    void SetUp() override {
        vectors::setDecimalSeparator('.');
        vectors::drawPlotFrame(canvas, values);
        canvas.clearLog();
    }
    // The separator is set through a free function and outlives the fixture, so a test that
    // switches to a comma must not leave it behind for the next one.
    void TearDown() override { vectors::setDecimalSeparator('.'); }

    // Changes the vectors only. The scale and maximum stay as they were until preparePlot runs
    // again.
    void setVectors(Vector3 a, Vector3 b, Vector3 r) {
        values.a = a;
        values.b = b;
        values.r = r;
    }

    RecordingCanvas canvas;
    SharedValues values;
};

// Adds the vectors of the worked drawings and their scale to the fixture. The base SetUp has to
// run first, or preparePlot would find no centre.
class WorkedExample : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        setVectors({3, 1, 0}, {1, 3, 0}, {4, 4, 0});
        vectors::preparePlot(values);
    }
};

} // namespace

TEST(RoundHalfEven, NearestWithHalvesToEven) {
    struct Row {
        const char* name;
        Extended value;
        int expected;
    };
    // The largest value below one half catches rounding done by adding 0.5 and truncating: that
    // sum itself rounds up to 1, although the right answer is 0.
    const Extended justBelowHalf = std::nextafter(0.5L, 0.0L);
    // Ties appear with even and odd neighbours and both signs, so rounding halves up or away from
    // zero fails some row. INT_MIN is even, which is why half a unit below it still rounds back
    // into range.
    const Row rows[] = {
        {"342.5 → 342", 342.5L, 342},
        {"337.5 → 338", 337.5L, 338},
        {"-3.5 → -4", -3.5L, -4},
        {"-2.5 → -2", -2.5L, -2},
        {"0.5 → 0", 0.5L, 0},
        {"-0.5 → 0", -0.5L, 0},
        {"1.5 → 2", 1.5L, 2},
        {"just below 0.5 → 0", justBelowHalf, 0},
        {"just above 2.5 → 3", std::nextafter(2.5L, 3.0L), 3},
        {"just below -2.5 → -3", std::nextafter(-2.5L, -3.0L), -3},
        {"-0.4 → 0", -0.4L, 0},
        {"199.999 → 200", 199.999L, 200},
        {"INT_MAX → INT_MAX", Extended{INT_MAX}, INT_MAX},
        {"INT_MAX + 0.4 → INT_MAX", Extended{INT_MAX} + 0.4L, INT_MAX},
        {"INT_MIN - 0.5 → INT_MIN (even)", Extended{INT_MIN} - 0.5L, INT_MIN},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(roundHalfEven(row.value), row.expected) << row.name;
    }
}

TEST(RoundHalfEven, OutOfIntRangeOrNaNIsInvalidOperation) {
    struct Row {
        const char* name;
        Extended value;
    };
    // INT_MAX is odd, so the tie half a unit above it goes to 2^31, one past the range. On the
    // negative side a tie still fits, and it takes more than half a unit, as with 0.6, to leave
    // the range.
    const Row rows[] = {
        {"INT_MAX + 0.5 goes to the even 2^31", Extended{INT_MAX} + 0.5L},
        {"INT_MIN - 0.6", Extended{INT_MIN} - 0.6L},
        {"1e30", 1e30L},
        {"-1e4000", -1e4000L},
        {"infinity", std::numeric_limits<Extended>::infinity()},
        {"NaN", std::numeric_limits<Extended>::quiet_NaN()},
    };
    for (const auto& row : rows) {
        try {
            roundHalfEven(row.value);
            // A non-fatal failure lets the remaining rows run.
            ADD_FAILURE() << row.name << ": no fault";
        } catch (const FloatFault& fault) {
            EXPECT_EQ(fault.kind(), FloatFaultKind::InvalidOperation) << row.name;
        }
    }
}

// The C library's nearbyint in the default rounding mode (to nearest, ties to even) as the
// oracle, over values of every size within the int range and over exact halves.
TEST(RoundHalfEven, AgreesWithNearbyIntInTheDefaultMode) {
    // nearbyint follows the current rounding mode, so the comparison means nothing unless ties go
    // to even. The test stops here if the mode is different.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::mt19937_64 random(20240611);
    // Drawing the exponent evenly, not the value, spreads the samples over all magnitudes from
    // 2^-70 up to 2^31. Drawing the value evenly would almost never give numbers near zero.
    std::uniform_real_distribution<double> exponent(-70.0, 31.0);
    std::uniform_int_distribution<int> whole(-2000000, 2000000);
    for (int i = 0; i < 200000; ++i) {
        Extended value = std::exp2(static_cast<Extended>(exponent(random)));
        if (i % 2 == 1) {
            value = -value;
        }
        // Random powers practically never land on a tie, so every fifth sample, 40000 in all, is
        // replaced by an exact half. This also discards the sign chosen above; whole supplies both
        // signs itself.
        if (i % 5 == 0) {
            value = whole(random) + 0.5L;
        }
        // Values from INT_MAX up to 2^31 could round to 2^31, which does not fit in an int.
        // Skipping them keeps the cast below defined and the call free of a range fault.
        if (std::fabs(value) >= Extended{INT_MAX}) {
            continue;
        }
        ASSERT_EQ(roundHalfEven(value), static_cast<int>(std::nearbyint(value))) << value;
    }
}

TEST(PreparePlot, LargestMagnitudeGivesTheScale) {
    struct Row {
        const char* name;
        Vector3 a, b, r;
        double plotMax;
        double plotScale;
    };
    // The scale is the centre less a margin of 10, divided by the largest magnitude: (200 - 10) /
    // 4 = 47.5 in the first row. The other rows put the largest value in different coordinates and
    // signs, so leaving one out of the search or forgetting its absolute value shows up.
    const Row rows[] = {
        {"worked example: 4 first reached at r.x", {3, 1}, {1, 3}, {4, 4}, 4, 47.5},
        {"a.x largest when negative", {-5, 1}, {1, 2}, {-4, 3}, 5, 38},
        {"a.y", {1, -8}, {0, 0}, {1, -8}, 8, 23.75},
        {"b.x", {0, 0}, {-2, 1}, {0, 0}, 2, 95},
        {"b.y below one", {0, 0.1}, {0.2, -0.5}, {0, 0}, 0.5, 380},
        {"r.x", {1, 1}, {1, 1}, {-10, 0}, 10, 19},
        {"r.y", {1, 1}, {1, 1}, {1, 19}, 19, 10},
        {"the z components are not looked at", {1, 1, 100}, {1, 1, -100}, {2, 2, 50}, 2, 95},
        {"one coordinate 1e-300", {0, 0}, {0, 1e-300}, {0, 0}, 1e-300, 190 / 1e-300},
    };
    for (const auto& row : rows) {
        SharedValues values;
        // No frame is drawn here, so the centre is set by hand.
        values.plotCenter = 200;
        values.a = row.a;
        values.b = row.b;
        values.r = row.r;
        vectors::preparePlot(values);
        // The maximum is a coordinate's magnitude and must match exactly, while the scale comes
        // from a division and may differ in its last bits.
        EXPECT_EQ(values.plotMax, row.plotMax) << row.name;
        EXPECT_DOUBLE_EQ(values.plotScale, row.plotScale) << row.name;
    }
}

TEST(PreparePlot, BeforeTheFrameTheCentreIsZero) {
    SharedValues values;
    values.a = {4, 0};
    vectors::preparePlot(values);
    // (0 - 10) / 4 = -2.5. A missing centre raises no fault; it gives a negative scale, which
    // would mirror the vectors.
    EXPECT_EQ(values.plotScale, -2.5);
}

TEST_F(PlotTest, AllZeroIsDivisionByZeroAndChangesNothing) {
    // Earlier values are planted so that the checks after the fault can tell which fields were
    // written. The vectors are still all zero from the default record.
    values.plotScale = 47.5;
    values.plotMax = 4;
    try {
        vectors::preparePlot(values);
        FAIL() << "no fault";
    } catch (const FloatFault& fault) {
        EXPECT_EQ(fault.kind(), FloatFaultKind::DivisionByZero);
        EXPECT_STREQ(fault.what(), "Floating point division by zero");
    }
    // The maximum is stored before the division, so it turns from 4 to 0 even though the call
    // fails. The scale is assigned only after a successful division and keeps its old value.
    EXPECT_EQ(values.plotMax, 0);
    EXPECT_EQ(values.plotScale, 47.5);
    EXPECT_TRUE(canvas.log().empty());
}

TEST(PreparePlot, ZeroOverZeroIsInvalidOperation) {
    // A 20-pixel canvas puts the centre at 10, so the numerator is zero as well.
    RecordingCanvas canvas(20, 20);
    SharedValues values;
    vectors::drawPlotFrame(canvas, values);
    // A recognisable old scale, used at the end to show that the fault left it untouched.
    values.plotScale = 3;
    try {
        vectors::preparePlot(values);
        FAIL() << "no fault";
    } catch (const FloatFault& fault) {
        EXPECT_EQ(fault.kind(), FloatFaultKind::InvalidOperation);
    }
    EXPECT_EQ(values.plotScale, 3);
}

TEST_F(PlotTest, ScaleBeyondTheDoubleRangeIsOverflow) {
    struct Row {
        const char* name;
        double tiny;
    };
    // 190 / 1e-307 is 1.9e309, beyond the largest double of about 1.8e308. The divisor is not zero
    // in any row, so the fault must be Overflow and not DivisionByZero.
    const Row rows[] = {
        {"1e-307", 1e-307},
        {"-1e-307 in b.y", -1e-307},
        {"the smallest denormal", std::numeric_limits<double>::denorm_min()},
    };
    for (const auto& row : rows) {
        setVectors({0, 0}, {0, row.tiny}, {0, 0});
        // Restored for each row, so that every row checks for itself that a failed call keeps the
        // old scale.
        values.plotScale = 47.5;
        try {
            vectors::preparePlot(values);
            ADD_FAILURE() << row.name << ": no fault";
        } catch (const FloatFault& fault) {
            EXPECT_EQ(fault.kind(), FloatFaultKind::Overflow) << row.name;
            EXPECT_STREQ(fault.what(), "Floating point overflow") << row.name;
        }
        // The new maximum is already stored when the overflow is found, so after a fault the
        // maximum and the scale no longer belong together.
        EXPECT_EQ(values.plotMax, std::fabs(row.tiny)) << row.name;
        EXPECT_EQ(values.plotScale, 47.5) << row.name;
    }
    // Just inside the range the scale is stored.
    setVectors({1.1e-306, 0}, {0, 0}, {0, 0});
    // The quotient is about 1.73e308, still below the limit, so the same path now completes and
    // replaces the old scale.
    vectors::preparePlot(values);
    EXPECT_DOUBLE_EQ(values.plotScale, 190 / 1.1e-306);
}

TEST(PlotFrame, SquareCanvas) {
    RecordingCanvas canvas;
    SharedValues values;
    vectors::drawPlotFrame(canvas, values);
    EXPECT_PRED_FORMAT2(sameDrawing, frame400, canvas.log());
    EXPECT_EQ(values.plotCenter, 200);
    // The frame leaves its brush and pen set on the canvas. Later vector drawings choose their own
    // pen but keep this brush.
    EXPECT_EQ(canvas.brushColor(), vectors::clCream);
    EXPECT_EQ(canvas.penColor(), vectors::clGray);
    EXPECT_EQ(canvas.penWidth(), 1);
}

TEST(PlotFrame, OddAndUnequalSidesUseTheirOwnHalves) {
    // The odd width shows that halving truncates: 301 / 2 gives 150. Each axis ends 10 pixels
    // before its own edge, at 291 and 190.
    RecordingCanvas canvas(301, 200);
    SharedValues values;
    vectors::drawPlotFrame(canvas, values);
    const Drawing expected = {
        "setBrushColor(255,251,240)",
        "rectangle(0,0,301,200)",
        "setPenColor(128,128,128)",
        "moveTo(150,10)",
        "lineTo(150,190)",
        "moveTo(150,10)",
        "lineTo(155,15)",
        "moveTo(150,10)",
        "lineTo(145,15)",
        "moveTo(10,100)",
        "lineTo(291,100)",
        "lineTo(286,105)",
        "moveTo(291,100)",
        "lineTo(286,95)",
    };
    EXPECT_PRED_FORMAT2(sameDrawing, expected, canvas.log());
    // The single stored centre is half the width; half the height, 100, is used for the frame but
    // not kept here.
    EXPECT_EQ(values.plotCenter, 150);
}

TEST_F(WorkedExample, VectorA) {
    EXPECT_EQ(values.plotMax, 4);
    EXPECT_EQ(values.plotScale, 47.5);
    vectors::drawVectorA(canvas, values);
    EXPECT_PRED_FORMAT2(sameDrawing, workedVectorA, canvas.log());
    // The barb fields hold tip plus rounded offset, unrounded: (342.5 - 5, 152.5 + 5) and
    // (342.5 - 7, 152.5 - 1).
    EXPECT_NEAR(values.arrowAngle, -18.43494882292201, 1e-12);
    // Offsets of 7 pixels at 150 degrees from the arrow are rounded to whole pixels first, about
    // -4.64 to -5 and 5.24 to 5, and then added to the unrounded tip. Drawing rounds once more, so
    // 337.5 and 157.5 become the 338 and 158 seen in workedVectorA. Rounding the tip before adding
    // would give 337 and 157.
    EXPECT_EQ(values.barb1X, 337.5);
    EXPECT_EQ(values.barb1Y, 157.5);
    EXPECT_EQ(values.barb2X, 335.5);
    EXPECT_EQ(values.barb2Y, 151.5);
}

TEST_F(WorkedExample, VectorB) {
    vectors::drawVectorB(canvas, values);
    EXPECT_PRED_FORMAT2(sameDrawing, workedVectorB, canvas.log());
}

TEST_F(WorkedExample, SumVector) {
    vectors::drawSumVector(canvas, values);
    EXPECT_PRED_FORMAT2(sameDrawing, workedSum, canvas.log());
    // Two arrowheads are drawn, and the angle left behind is that of r, the later one. It is
    // negative although r points up, because y grows downwards on the image.
    EXPECT_EQ(values.arrowAngle, -45);
}

// Each drawing sets its own pen first, so the order of the buttons changes nothing, and the
// pen and brush left behind are those of the drawing that ran last.
TEST_F(WorkedExample, AnyOrderSameDrawingsAndStateLeftBehind) {
    // The drawing functions share one signature, so a table of pointers can run them in any order.
    // The pen is the colour each one should leave behind: black after the sum, whose labels come
    // last, and the vector's own colour for a and b.
    struct Step {
        const char* name;
        void (*draw)(vectors::PlotCanvas&, SharedValues&);
        const Drawing* expected;
        vectors::RgbColor pen;
    };
    const Step steps[] = {
        {"sum", vectors::drawSumVector, &workedSum, vectors::clBlack},
        {"b", vectors::drawVectorB, &workedVectorB, vectors::clGreen},
        {"a", vectors::drawVectorA, &workedVectorA, vectors::clNavy},
        {"sum again", vectors::drawSumVector, &workedSum, vectors::clBlack},
        {"a again", vectors::drawVectorA, &workedVectorA, vectors::clNavy},
        {"a twice in a row", vectors::drawVectorA, &workedVectorA, vectors::clNavy},
        {"b again", vectors::drawVectorB, &workedVectorB, vectors::clGreen},
    };
    for (const auto& step : steps) {
        // The log is never cleared between steps, so each drawing is cut out from the size it had
        // before the call.
        const std::size_t start = canvas.log().size();
        step.draw(canvas, values);
        EXPECT_PRED_FORMAT2(sameDrawing, *step.expected, stepsFrom(canvas, start)) << step.name;
        EXPECT_EQ(canvas.penColor(), step.pen) << step.name;
        EXPECT_EQ(canvas.penWidth(), 1) << step.name;
        EXPECT_EQ(canvas.brushColor(), vectors::clCream) << step.name;
    }
}

TEST_F(PlotTest, ZeroVectorPointsAlongPlusX) {
    // b and r are nonzero so that preparePlot has a maximum to divide by; with a alone at zero
    // there is no fault.
    setVectors({0, 0}, {1, 2}, {1, 2});
    vectors::preparePlot(values);
    vectors::drawVectorA(canvas, values);
    // The shaft shrinks to a point, but the arrowhead is still drawn as if along +x. Its offsets
    // are 7 * cos 150° = -6.06, rounded to -6, and 7 * sin 150° = 3.5, a tie that the last bits
    // decide, hence the two accepted pixels.
    const Drawing expected = {
        "setPenColor(0,0,128)", "setPenWidth(2)",
        "moveTo(200,200)",      "lineTo(200,200)",
        "moveTo(200,200)",      "lineTo(194,203) | lineTo(194,204)",
        "moveTo(200,200)",      "lineTo(194,197) | lineTo(194,196)",
        "setPenWidth(1)",       "moveTo(200,197)",
        "lineTo(200,203)",      "textOut(195,206,0)",
        "moveTo(197,200)",      "lineTo(203,200)",
        "textOut(206,200,0)",
    };
    EXPECT_PRED_FORMAT2(sameDrawing, expected, canvas.log());
    EXPECT_EQ(values.arrowAngle, 0);
}

// Along an axis one pair of barb offsets is ±3.5 only up to the last bits of the sine and
// cosine, so either neighbouring pixel is right there.
TEST_F(PlotTest, VectorsAlongTheAxes) {
    struct Row {
        const char* name;
        Vector3 b;
        Drawing expected;
    };
    const std::vector<Row> rows = {
        {"b = (2; 0)",
         {2, 0},
         {"setPenColor(0,128,0)", "setPenWidth(2)", "moveTo(200,200)", "lineTo(390,200)",
          "moveTo(390,200)", "lineTo(384,203) | lineTo(384,204)", "moveTo(390,200)",
          "lineTo(384,197) | lineTo(384,196)", "setPenWidth(1)", "moveTo(390,197)",
          "lineTo(390,203)", "textOut(385,206,2)", "moveTo(197,200)", "lineTo(203,200)",
          "textOut(206,200,0)"}},
        {"b = (-2; 0)",
         {-2, 0},
         {"setPenColor(0,128,0)", "setPenWidth(2)", "moveTo(200,200)", "lineTo(10,200)",
          "moveTo(10,200)", "lineTo(16,197) | lineTo(16,196)", "moveTo(10,200)",
          "lineTo(16,203) | lineTo(16,204)", "setPenWidth(1)", "moveTo(10,197)", "lineTo(10,203)",
          "textOut(5,206,-2)", "moveTo(197,200)", "lineTo(203,200)", "textOut(206,200,0)"}},
        {"b = (0; 2)",
         {0, 2},
         {"setPenColor(0,128,0)", "setPenWidth(2)", "moveTo(200,200)", "lineTo(200,10)",
          "moveTo(200,10)", "lineTo(203,16) | lineTo(204,16)", "moveTo(200,10)",
          "lineTo(197,16) | lineTo(196,16)", "setPenWidth(1)", "moveTo(200,197)", "lineTo(200,203)",
          "textOut(195,206,0)", "moveTo(197,10)", "lineTo(203,10)", "textOut(206,10,2)"}},
        {"b = (0; -2)",
         {0, -2},
         {"setPenColor(0,128,0)", "setPenWidth(2)", "moveTo(200,200)", "lineTo(200,390)",
          "moveTo(200,390)", "lineTo(197,384) | lineTo(196,384)", "moveTo(200,390)",
          "lineTo(203,384) | lineTo(204,384)", "setPenWidth(1)", "moveTo(200,197)",
          "lineTo(200,203)", "textOut(195,206,0)", "moveTo(197,390)", "lineTo(203,390)",
          "textOut(206,390,-2)"}},
    };
    for (const auto& row : rows) {
        // a and r stay below 2, so b sets the maximum in every row and the scale is 190 / 2 = 95.
        // That puts each tip exactly 190 pixels from the centre.
        setVectors({1, 1}, row.b, {1, 1});
        vectors::preparePlot(values);
        ASSERT_EQ(values.plotScale, 95) << row.name;
        // Without this the steps of earlier rows would still be in the log and the comparison
        // would fail from the second row on.
        canvas.clearLog();
        vectors::drawVectorB(canvas, values);
        EXPECT_PRED_FORMAT2(sameDrawing, row.expected, canvas.log()) << row.name;
    }
}

// After a Difference r = a - b: the grey segment runs from the tip of a to the tip of r, and
// its arrowhead at the tip of r still points along b, back towards the segment's start.
TEST_F(PlotTest, SumDrawingAfterADifference) {
    setVectors({2, 1}, {1, 3}, {1, -2});
    vectors::preparePlot(values);
    // The largest magnitude is the 3 in b.y, although b itself is not drawn from the centre here.
    ASSERT_DOUBLE_EQ(values.plotScale, 190.0 / 3);
    vectors::drawSumVector(canvas, values);
    const auto& lines = canvas.segments();
    // The segments come in a fixed order: grey shaft, its two barbs, red shaft, its two barbs,
    // then two ticks. The indices below depend on that order, and stopping on a wrong count keeps
    // them within bounds.
    ASSERT_EQ(lines.size(), 8u);
    // a tip (326.67, 136.67), r tip (263.33, 326.67).
    EXPECT_EQ(lines[0].x1, 327);
    EXPECT_EQ(lines[0].y1, 137);
    EXPECT_EQ(lines[0].x2, 263);
    EXPECT_EQ(lines[0].y2, 327);
    // b points up and to the right on the image, so its barbs reach down from the tip of r.
    for (int i : {1, 2}) {
        EXPECT_EQ(lines[i].color, vectors::clGray);
        EXPECT_GT(lines[i].y2, lines[i].y1) << i;
    }
    // r points down and to the right, so its barbs reach up.
    for (int i : {4, 5}) {
        EXPECT_EQ(lines[i].color, vectors::clRed);
        EXPECT_LT(lines[i].y2, lines[i].y1) << i;
    }
}

// The arrowheads against a double-precision model over many vectors: each barb starts at the
// tip and reaches 7 pixels at 150 degrees either side of the arrow's direction on the image,
// give or take the rounding of the offset (half a pixel) and of the barb end (one pixel).
TEST_F(PlotTest, ArrowheadsMatchTheirDirections) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> quarter(-40, 40);
    // Quarter steps from -10 to 10 are exact in binary, so the sums a + b are exact too. They also
    // make zero coordinates and ties between pixels turn up often.
    auto coordinate = [&] { return quarter(random) / 4.0; };
    for (int i = 0; i < 2000; ++i) {
        const Vector3 a{coordinate(), coordinate()};
        const Vector3 b{coordinate(), coordinate()};
        setVectors(a, b, {a.x + b.x, a.y + b.y});
        // With a and b both zero, r is zero as well and preparePlot would raise a fault. Opposite
        // vectors are kept: r is then zero, and its arrowhead is expected along +x, as atan2 gives
        // angle 0.
        if (values.a.x == 0 && values.a.y == 0 && values.b.x == 0 && values.b.y == 0) {
            continue;
        }
        vectors::preparePlot(values);
        canvas.clearLog();
        vectors::drawSumVector(canvas, values);
        const auto& lines = canvas.segments();
        // Holds only because the log was cleared for this round; a fatal check also protects the
        // indexing below.
        ASSERT_EQ(lines.size(), 8u);

        const Vector3* directions[] = {&values.b, &values.r};
        for (int arrow = 0; arrow < 2; ++arrow) {
            const Vector3& d = *directions[arrow];
            // The y coordinate is negated because it grows upwards in the vectors but downwards on
            // the image.
            const double angle = std::atan2(-d.y, d.x);
            // Widening the scale keeps the products below from being rounded to double before
            // nearbyint sees them, which could push a tip to the other side of a half.
            const Extended scale = values.plotScale;
            const auto tipX = static_cast<int>(std::nearbyint(values.r.x * scale + 200));
            const auto tipY = static_cast<int>(std::nearbyint(200 - values.r.y * scale));
            for (int barb = 0; barb < 2; ++barb) {
                // The grey barbs are segments 1 and 2 and the red ones 4 and 5; the factor 3 steps
                // over the red shaft at index 3.
                const auto& line = lines[1 + 3 * arrow + barb];
                // The first barb of each pair is turned by +150 degrees and the second by -150, so
                // swapping the drawing order would fail here.
                const double phi = angle + (barb == 0 ? 1 : -1) * 150 * std::numbers::pi / 180;
                EXPECT_EQ(line.x1, tipX);
                EXPECT_EQ(line.y1, tipY);
                EXPECT_NEAR(line.x2 - line.x1, 7 * std::cos(phi), 1.5)
                    << "a=(" << a.x << ";" << a.y << ") b=(" << b.x << ";" << b.y << ") arrow "
                    << arrow << " barb " << barb;
                EXPECT_NEAR(line.y2 - line.y1, 7 * std::sin(phi), 1.5)
                    << "a=(" << a.x << ";" << a.y << ") b=(" << b.x << ";" << b.y << ") arrow "
                    << arrow << " barb " << barb;
                EXPECT_EQ(line.width, 2);
            }
        }
    }
}

// A second preparePlot with larger values gives a smaller scale; the new drawing lands after
// the old one, and nothing clears the canvas or draws the frame again.
TEST_F(WorkedExample, RescalingAccumulatesDrawings) {
    vectors::drawVectorA(canvas, values);
    setVectors({3, 1}, {5, 7}, {8, 8});
    vectors::preparePlot(values);
    EXPECT_EQ(values.plotMax, 8);
    // 190 / 8 = 23.75, half the earlier scale, so the tip of the unchanged a moves to (271.25,
    // 176.25).
    EXPECT_EQ(values.plotScale, 23.75);
    vectors::drawVectorA(canvas, values);

    Drawing expected = workedVectorA;
    // The arrowhead does not shrink with the scale: its offsets are again (-5, 5) and (-7, -1),
    // added to the new unrounded tip. Ticks and label distances keep their size in pixels as well.
    const Drawing smaller = {
        "setPenColor(0,0,128)", "setPenWidth(2)",  "moveTo(200,200)",    "lineTo(271,176)",
        "moveTo(271,176)",      "lineTo(266,181)", "moveTo(271,176)",    "lineTo(264,175)",
        "setPenWidth(1)",       "moveTo(271,197)", "lineTo(271,203)",    "textOut(266,206,3)",
        "moveTo(197,176)",      "lineTo(203,176)", "textOut(206,176,1)",
    };
    expected.insert(expected.end(), smaller.begin(), smaller.end());
    EXPECT_PRED_FORMAT2(sameDrawing, expected, canvas.log());
}

TEST_F(PlotTest, LabelsUseTheCurrentDecimalSeparator) {
    // Switched before drawing, because the label texts are formed while the vector is drawn.
    vectors::setDecimalSeparator(',');
    setVectors({1.5, 0.5}, {0, 0}, {1.5, 0.5});
    vectors::preparePlot(values);
    vectors::drawVectorA(canvas, values);
    Drawing labels;
    for (const auto& step : canvas.log()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that keeps the label steps alone.
        if (step.rfind("textOut(", 0) == 0) {
            labels.push_back(step);
        }
    }
    // plotScale 126.67: the tip is (390, 136.67).
    const Drawing expected = {"textOut(385,206,1,5)", "textOut(206,137,0,5)"};
    // The last comma in each expected step belongs to the number: the labels read 1,5 and 0,5, not
    // two separate arguments.
    EXPECT_PRED_FORMAT2(sameDrawing, expected, labels);
}
