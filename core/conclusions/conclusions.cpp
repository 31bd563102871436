#include "conclusions/conclusions.h"

#include <utility>

#include "conclusions/plane_conclusions.h"
#include "conclusions/space_conclusions.h"

namespace vectors {

ReportLines conclusionsBlock(ReportLines facts, bool lastCalculationFailed) {
    ReportLines lines;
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
    if (page == Page::Space) {
        switch (operation) {
        case Operation::Sum:
            return spaceSumConclusions(values);
        case Operation::Difference:
            return spaceDifferenceConclusions(values);
        case Operation::NumberProduct:
            return spaceNumberProductConclusions(values);
        case Operation::ScalarProduct:
            return spaceScalarProductConclusions(values);
        case Operation::VectorProduct:
            return spaceVectorProductConclusions(values);
        case Operation::MixedProduct:
            return mixedProductConclusions(values);
        case Operation::Length:
            break;
        }
        return {};
    }
    switch (operation) {
    case Operation::Sum:
        return planeSumConclusions(values);
    case Operation::Difference:
        return planeDifferenceConclusions(values);
    case Operation::NumberProduct:
        return planeNumberProductConclusions(values);
    case Operation::ScalarProduct:
        return planeScalarProductConclusions(values);
    case Operation::VectorProduct:
        return planeVectorProductConclusions(values);
    case Operation::Length:
        return lengthConclusions(values);
    case Operation::MixedProduct:
        break;
    }
    return {};
}

} // namespace vectors
