#pragma once
// What a result means: the conclusions under a worked calculation, one short sentence per
// fact (perpendicular, collinear, coplanar, the angle, the area, the volume, the handedness…).
//
// Each operation of each page has one function that reads only the stored inputs of that
// operation (a, b, c, the number, the angle), never the results nor the result field, so the
// conclusions agree with the formula line above them whatever the result field shows. They
// decide in exact arithmetic over the stored doubles and write «≈» where only the rounding of
// the typed numbers separates a value from zero (decisions.h). Nothing is raised: a value
// beyond the largest double gets a sentence that says so, as the rest of the lines stay.
//
// Each row of a page's description holds its operation's function; buildReport appends
// conclusionsBlock after the report's lines: the heading, a warning when the page's last
// calculation failed, then the facts.

#include <optional>
#include <string>
#include <string_view>

#include "pages/shared_values.h"

namespace vectors {

// The heading line of the block.
inline constexpr std::string_view conclusionsHeading = "Выводы:";

// First in the block when the page's last calculation stopped on a failure, so that the
// stored values may be partly new and partly older.
inline constexpr std::string_view failedCalculationSentence =
    "Последнее вычисление на этой странице не удалось: числа выше и выводы ниже могут "
    "относиться к разным вычислениям.";

// The heading, the failure sentence when `lastCalculationFailed`, then the facts.
ReportLines conclusionsBlock(ReportLines facts, bool lastCalculationFailed);

// The facts of an operation of a page, by the conclusions of its row in the page's description
// (pages/page_description.h); none for an operation the page lacks (Length on the space page,
// MixedProduct on the plane page).
ReportLines conclusionsFor(Page page, Operation operation, const SharedValues& values);

// A short text for under the plane page's result field when the typed angle and the
// coordinates disagree for the scalar or the vector product; nothing for agreement, for a
// zero vector and for the other operations.
std::optional<std::string> planeAngleHint(Operation operation, const SharedValues& values);

} // namespace vectors
