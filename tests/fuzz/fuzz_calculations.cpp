// Every page's calculations with any field texts, one record of shared values through a run
// of presses, each followed by the report and the plot as the windows would ask for them. The
// pages, their fields and their operations are the pages' descriptions.
//
// The input is a list of presses, one per line ("\n"). A line is a header, then "|" and the
// field texts separated by "|" (so a text holds any byte but these two):
//   header byte 1  the page: the first letter of its name in either case («s» the space page,
//                  «p» the plane page, «m» the measures page), any other byte the page at
//                  its place byte mod their number; a lower-case letter (bit 5 set) types
//                  with the comma, upper-case with the period
//   header byte 2  the operation pressed, by its place on the page counted from «0» (the
//                  byte minus «0», mod their number: «0» … «5» on a page of six, «0» … «6»
//                  on the measures page)
//   header byte 3  the operation whose report is asked for afterwards (the same way)
//   header byte 4  the drawings after «Построить вектор»: bit 0 vector a, bit 1 vector b,
//                  bit 2 the sum («7» all three), bit 3 all of them twice; none: no plot
// The texts fill the page's fields in the order of its description (space: a.x a.y a.z b.x b.y
// b.z c.x c.y c.z number; plane: a.x a.y b.x b.y number angle; measures: a.x a.y a.z b.x b.y
// b.z A.x A.y A.z B.x B.y B.z C.x C.y C.z α β), the missing ones empty; a text after those is
// typed over the result field before the report, which otherwise shows the page's last
// result. Example: «s007|1|2|3|4|5|6» is the space Sum of (1;2;3) and (4;5;6), then its report
// and all three drawings; «m100|2|-1|3|1|4|-2» the angle between (2;-1;3) and (1;4;-2).
//
// Only ConversionError and FloatFault may leave a calculation or a report. A calculation that
// finds a needed field empty changes no shared value and not the history; any other notes its
// page and operation, and marks the page failed exactly when it raises or finds no direction.
// A failure names the value it stopped at: a needed field whose text its parser refuses, every
// needed field before it read, or a result once every needed field has been read. No
// direction is found only by an operation that checks for it, only when the vector it names
// is stored as the zero vector, and then only needed fields have changed, no result. What the
// measures page computes keeps to its range: a length or an area is not negative, an angle
// lies in 0…180, a unit vector has length 1. «Построить вектор» fails only
// when the scale cannot be formed, and then draws nothing; the drawings never fail and stay in
// bounds (the canvas checks them).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "arithmetic/float_fault.h"
#include "bounded_canvas.h"
#include "fuzz_check.h"
#include "number_text/number_text.h"
#include "pages/calculation_failure.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "plot/plot_geometry.h"
#include "support/shared_values_fields.h"

namespace {

using namespace vectors;
using namespace vectors::test;
using vectors::test::changedFields;
using enum Role;

constexpr std::size_t mostPresses = 32;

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

// The number and the angle are whole numbers; every other field holds a real.
bool whole(Role role) {
    return role == Number || role == Angle;
}

// Whether the parser of the role's field refuses the text; an overflow is not a refusal.
bool refused(Role role, const std::string& text) {
    try {
        if (whole(role)) {
            parseInteger(text);
        } else {
            parseReal(text);
        }
    } catch (const ConversionError&) {
        return true;
    } catch (const FloatFault&) {
    }
    return false;
}

// Whether the text is a real too large for a double.
bool overflows(Role role, const std::string& text) {
    if (whole(role)) {
        return false;
    }
    try {
        parseReal(text);
    } catch (const FloatFault& fault) {
        return fault.kind() == FloatFaultKind::Overflow;
    } catch (const ConversionError&) {
    }
    return false;
}

Page pageOf(unsigned char byte) {
    for (Page page : allPages()) {
        if ((byte | 0x20) == static_cast<unsigned char>(pageDescription(page).name.front())) {
            return page;
        }
    }
    return allPages()[byte % pageCount];
}

struct Run {
    SharedValues values;
    BoundedCanvas canvas;
    std::array<std::string, pageCount> resultField;

    Run() { drawPlotFrame(canvas, values); }

    void press(std::string_view line) {
        const std::vector<std::string_view> parts = split(line, '|');
        const std::string_view header = parts[0];
        const auto at = [header](std::size_t i) {
            return i < header.size() ? static_cast<unsigned char>(header[i]) : '0';
        };
        const Page page = pageOf(at(0));
        const PageDescription& shape = pageDescription(page);
        setDecimalSeparator((at(0) & 0x20) != 0 ? ',' : '.');
        const std::size_t operations = shape.operations.size();
        // A digit counts from «0»: the byte's distance from it, modulo the number.
        const auto place = [operations](unsigned byte) {
            return (byte % operations + operations - '0' % operations) % operations;
        };
        const Operation operation = shape.operations[place(at(1))].operation;
        const Operation reported = shape.operations[place(at(2))].operation;
        const unsigned drawings = at(3);

        InputTexts texts;
        for (std::size_t i = 0; i < shape.fields.size(); ++i) {
            texts.set(shape.fields[i], i + 1 < parts.size() ? std::string(parts[i + 1]) : "");
        }
        std::string& result = resultField[pageIndex(page)];
        press(page, operation, texts, result);
        if (shape.fields.size() + 1 < parts.size()) {
            result = std::string(parts[shape.fields.size() + 1]);
        }
        report(page, reported, result);
        if ((drawings & 7) != 0) {
            plot(drawings);
        }
    }

    void press(Page page, Operation operation, const InputTexts& texts, std::string& result) {
        const SharedValues before = values;
        try {
            const CalculationOutcome outcome = calculate(page, operation, texts, values);
            if (const auto* text = std::get_if<std::string>(&outcome)) {
                if (text->find_first_not_of("0123456789-,.E;()") != std::string::npos) {
                    finding("a result «" + shown(*text) + "»");
                }
                result = *text;
                checkHistory(page, operation, false);
                checkRange(page, operation);
            } else if (const auto* none = std::get_if<NoDirection>(&outcome)) {
                checkHistory(page, operation, true);
                checkNoDirection(page, operation, *none, before);
            } else if (!changedFields(before, values).empty()) {
                finding("a calculation without enough data changed the shared values");
            }
        } catch (const ConversionError& error) {
            checkHistory(page, operation, true);
            checkPlace(page, operation, texts, error, true);
        } catch (const FloatFault& fault) {
            checkHistory(page, operation, true);
            checkPlace(page, operation, texts, fault, false);
        } catch (const std::exception& failure) {
            finding(std::string("a calculation raised a foreign failure: ") + failure.what());
        }
    }

    void checkHistory(Page page, Operation operation, bool failed) {
        if (values.history.lastStored != PageOperation{page, operation}) {
            finding("the history does not name the calculation just made");
        }
        if (values.history.failed[pageIndex(page)] != failed) {
            finding(failed ? "a failed calculation is not marked failed"
                           : "a calculation that succeeded is marked failed");
        }
    }

    // The vector named is a needed one stored as zero, by an operation that needs its
    // direction; only needed fields are new.
    void checkNoDirection(Page page, Operation operation, const NoDirection& none,
                          const SharedValues& before) {
        if (findOperation(page, operation)->directionCheck == nullptr) {
            finding("no direction from an operation that needs none");
        }
        if (none.message.empty()) {
            finding("no direction without a message");
        }
        const std::vector<Role> needed = neededRoles(page, operation);
        const Vector3* vector = none.field == Ax   ? &values.a
                                : none.field == Bx ? &values.b
                                                   : nullptr;
        if (vector == nullptr ||
            std::find(needed.begin(), needed.end(), none.field) == needed.end()) {
            finding("no direction names " + roleFieldName(none.field));
        } else if (vector->x != 0 || vector->y != 0 || vector->z != 0) {
            finding("no direction for a vector that is not zero");
        }
        std::vector<std::string> allowed = {"lastStored", failedName(page)};
        for (Role role : needed) {
            allowed.push_back(roleFieldName(role));
        }
        for (const std::string& changed : changedFields(before, values)) {
            if (std::find(allowed.begin(), allowed.end(), changed) == allowed.end()) {
                finding("no direction changed " + changed);
            }
        }
    }

    void checkRange(Page page, Operation operation) {
        if (page != Page::Measures) {
            return;
        }
        const double scalar = values.scalar;
        switch (operation) {
        case Operation::Length:
        case Operation::TriangleArea:
            if (!(scalar >= 0)) {
                finding("a negative length or area");
            }
            break;
        case Operation::AngleBetween:
            if (!(scalar >= 0 && scalar <= 180)) {
                finding("an angle outside 0…180");
            }
            break;
        case Operation::UnitVector: {
            const Vector3& r = values.r;
            const long double square = static_cast<long double>(r.x) * r.x +
                                       static_cast<long double>(r.y) * r.y +
                                       static_cast<long double>(r.z) * r.z;
            if (std::fabs(square - 1) > 1e-15L) {
                finding("a unit vector whose length is not 1");
            }
            break;
        }
        default:
            break;
        }
    }

    // The failure names a needed field whose text is refused (a conversion) or too large (a
    // fault), after needed fields that are all read; or, a fault only, a result once every
    // needed field has been read.
    void checkPlace(Page page, Operation operation, const InputTexts& texts,
                    const std::exception& failure, bool conversion) {
        const auto* place = dynamic_cast<const CalculationFailure*>(&failure);
        if (place == nullptr) {
            finding(std::string("a failure that names no field: ") + failure.what());
        }
        const std::vector<Role> needed = neededRoles(page, operation);
        std::size_t readFields = needed.size();
        if (const std::optional<Role> role = place->role()) {
            const auto at = std::find(needed.begin(), needed.end(), *role);
            if (at == needed.end()) {
                finding("a failure names a field the operation does not need");
            }
            const std::string& text = *texts.get(*role);
            if (conversion ? !refused(*role, text) : !overflows(*role, text)) {
                finding("a failure names the field «" + shown(text) + "», which is not at fault");
            }
            readFields = static_cast<std::size_t>(at - needed.begin());
        } else if (conversion) {
            finding("a text refused by the parser names a result");
        }
        for (std::size_t i = 0; i < readFields; ++i) {
            const std::string& text = *texts.get(needed[i]);
            if (refused(needed[i], text) || overflows(needed[i], text)) {
                finding("a failure names a later place than the field «" + shown(text) + "»");
            }
        }
    }

    void report(Page page, Operation operation, const std::string& result) {
        try {
            const ReportLines lines = buildReport(page, operation, values, result);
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
