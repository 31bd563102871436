// Both pages' calculations with any field texts, one record of shared values through a run of
// presses, each followed by the report and the plot as the windows would ask for them.
//
// The input is a list of presses, one per line ("\n"). A line is a header, then "|" and the
// field texts separated by "|" (so a text holds any byte but these two):
//   header byte 1  the page: odd (like «s») the space page, even (like «p») the plane page;
//                  a lower-case letter (bit 5 set) types with the comma, upper-case with the
//                  period
//   header byte 2  the operation pressed, by its place on the page (byte mod 6: «0» … «5»)
//   header byte 3  the operation whose report is asked for afterwards (byte mod 6)
//   header byte 4  the drawings after «Построить вектор»: bit 0 vector a, bit 1 vector b,
//                  bit 2 the sum («7» all three), bit 3 all of them twice; none: no plot
// The texts fill the page's fields in the order of its roles (space: a.x a.y a.z b.x b.y b.z
// c.x c.y c.z number; plane: a.x a.y b.x b.y number angle), the missing ones empty; a text
// after those is typed over the result field before the report, which otherwise shows the
// page's last result. Example: «s007|1|2|3|4|5|6» is the space Sum of (1;2;3) and (4;5;6),
// then its report and all three drawings.
//
// Only ConversionError and FloatFault may leave a calculation or a report; a calculation that
// finds a needed field empty changes no shared value; «Построить вектор» fails only when the
// scale cannot be formed, and then draws nothing; the drawings never fail and stay in bounds
// (the canvas checks them).

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bounded_canvas.h"
#include "arithmetic/float_fault.h"
#include "fuzz_check.h"
#include "number_text/number_text.h"
#include "pages/plane_operations.h"
#include "pages/plane_report.h"
#include "plot/plot_geometry.h"
#include "pages/shared_values.h"
#include "support/shared_values_fields.h"
#include "pages/space_operations.h"
#include "pages/space_report.h"

namespace {

using namespace vectors;
using namespace vectors::test;
using vectors::test::changedFields;
using enum Role;

constexpr std::size_t mostPresses = 32;

struct PageShape {
    std::array<Operation, 6> operations;
    std::vector<Role> roles;
};

const PageShape spacePage{{Operation::Sum, Operation::Difference, Operation::NumberProduct,
                           Operation::ScalarProduct, Operation::VectorProduct,
                           Operation::MixedProduct},
                          {Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz, Number}};
const PageShape planePage{{Operation::Sum, Operation::Difference, Operation::NumberProduct,
                           Operation::ScalarProduct, Operation::VectorProduct, Operation::Length},
                          {Ax, Ay, Bx, By, Number, Angle}};

std::vector<std::string_view> split(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(mark);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

struct Run {
    SharedValues values;
    BoundedCanvas canvas;
    std::string resultField[2]; // space, plane

    Run() { drawPlotFrame(canvas, values); }

    void press(std::string_view line) {
        const std::vector<std::string_view> parts = split(line, '|');
        const std::string_view header = parts[0];
        const auto at = [header](std::size_t i) {
            return i < header.size() ? static_cast<unsigned char>(header[i]) : '0';
        };
        const Page page = (at(0) & 1) != 0 ? Page::Space : Page::Plane;
        const PageShape& shape = page == Page::Space ? spacePage : planePage;
        setDecimalSeparator((at(0) & 0x20) != 0 ? ',' : '.');
        const Operation operation = shape.operations[at(1) % 6];
        const Operation reported = shape.operations[at(2) % 6];
        const unsigned drawings = at(3);

        InputTexts texts;
        for (std::size_t i = 0; i < shape.roles.size(); ++i) {
            texts.set(shape.roles[i], i + 1 < parts.size() ? std::string(parts[i + 1]) : "");
        }
        std::string& result = resultField[page == Page::Space ? 0 : 1];
        calculate(page, operation, texts, result);
        if (shape.roles.size() + 1 < parts.size()) {
            result = std::string(parts[shape.roles.size() + 1]);
        }
        report(page, reported, result);
        if ((drawings & 7) != 0) {
            plot(drawings);
        }
    }

    void calculate(Page page, Operation operation, const InputTexts& texts, std::string& result) {
        const SharedValues before = values;
        try {
            const CalculationOutcome outcome = page == Page::Space
                                                   ? calculateSpace(operation, texts, values)
                                                   : calculatePlane(operation, texts, values);
            if (const auto* text = std::get_if<std::string>(&outcome)) {
                if (text->find_first_not_of("0123456789-,.E;()") != std::string::npos) {
                    finding("a result «" + shown(*text) + "»");
                }
                result = *text;
            } else if (!changedFields(before, values).empty()) {
                finding("a calculation without enough data changed the shared values");
            }
        } catch (const ConversionError&) {
        } catch (const FloatFault&) {
        } catch (const std::exception& failure) {
            finding(std::string("a calculation raised a foreign failure: ") + failure.what());
        }
    }

    void report(Page page, Operation operation, const std::string& result) {
        try {
            const ReportLines lines = page == Page::Space
                                          ? buildSpaceReport(operation, values, result)
                                          : buildPlaneReport(operation, values, result);
            if (lines.empty()) {
                finding("an empty report");
            }
        } catch (const ConversionError&) {
        } catch (const FloatFault&) {
        } catch (const std::exception& failure) {
            finding(std::string("a report raised a foreign failure: ") + failure.what());
        }
    }

    // «Построить вектор», then the plot window's buttons.
    void plot(unsigned drawings) {
        try {
            preparePlot(values);
        } catch (const FloatFault& fault) {
            // The scale cannot be formed: every coordinate zero, or so small that the scale is
            // beyond a double. The window does not open, so nothing is drawn.
            const FloatFaultKind expected =
                values.plotMax == 0 ? FloatFaultKind::DivisionByZero : FloatFaultKind::Overflow;
            const long double scale = (values.plotCenter - 10.0L) / values.plotMax;
            if (fault.kind() != expected ||
                (expected == FloatFaultKind::Overflow && !std::isinf(static_cast<double>(scale)))) {
                finding(std::string("«Построить вектор» failed with «") + fault.what() + "»");
            }
            return;
        } catch (const std::exception& failure) {
            finding(std::string("«Построить вектор» raised a foreign failure: ") + failure.what());
        }
        for (int round = 0; round < ((drawings & 8) != 0 ? 2 : 1); ++round) {
            draw(drawings & 1, "drawVectorA", drawVectorA);
            draw(drawings & 2, "drawVectorB", drawVectorB);
            draw(drawings & 4, "drawSumVector", drawSumVector);
        }
    }

    void draw(unsigned wanted, const char* name, void (*drawing)(PlotCanvas&, SharedValues&)) {
        if (wanted == 0) {
            return;
        }
        canvas.startDrawing(name);
        try {
            drawing(canvas, values);
        } catch (const std::exception& failure) {
            finding(std::string(name) + " raised «" + failure.what() + "»");
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Run run;
    std::size_t presses = 0;
    for (const std::string_view line : split(input, '\n')) {
        if (presses++ == mostPresses) {
            break;
        }
        run.press(line);
    }
    return 0;
}
