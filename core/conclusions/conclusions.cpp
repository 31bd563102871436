/*
 * Assembles the block under a calculation: conclusionsFor finds the operation's row and runs its
 * function on the stored values, and conclusionsBlock puts the heading and any failure warning
 * before the facts it is given.
 */
#include "conclusions/conclusions.h"

#include <utility>

#include "pages/page_description.h"

namespace vectors {

ReportLines conclusionsBlock(ReportLines facts, bool lastCalculationFailed) {
    ReportLines lines;
    // Room for the heading and the failure sentence besides the facts.
    lines.reserve(facts.size() + 2);
    lines.emplace_back(conclusionsHeading);
    if (lastCalculationFailed) {
        lines.emplace_back(failedCalculationSentence);
    }
    for (std::string& fact : facts) {
        lines.push_back(std::move(fact));
    }
    return lines;
}

ReportLines conclusionsFor(Page page, Operation operation, const SharedValues& values) {
    const OperationRow* row = findOperation(page, operation);
    if (row == nullptr || row->conclusions == nullptr) {
        return {};
    }
    return row->conclusions(values);
}

} // namespace vectors
