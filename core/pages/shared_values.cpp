/*
 * Answers which input roles an operation needs with a fresh list chosen by page and then by
 * operation; the order inside each list is the order of testing and parsing. An operation without
 * a list leaves its switch and ends in std::invalid_argument, never in an empty list.
 */
#include "pages/shared_values.h"

#include <stdexcept>

namespace vectors {

std::vector<Role> neededRoles(Page page, Operation operation) {
    using enum Role;
    if (page == Page::Space) {
        switch (operation) {
        case Operation::Sum:
        case Operation::Difference:
        // Both products in space come from coordinates alone, so no Angle here.
        case Operation::ScalarProduct:
        case Operation::VectorProduct:
            return {Ax, Ay, Az, Bx, By, Bz};
        case Operation::NumberProduct:
            return {Ax, Ay, Az, Number};
        case Operation::MixedProduct:
            return {Ax, Ay, Az, Bx, By, Bz, Cx, Cy, Cz};
        case Operation::Length:
            break;
        }
        throw std::invalid_argument("the space page has no length operation");
    }
    switch (operation) {
    case Operation::Sum:
    case Operation::Difference:
        return {Ax, Ay, Bx, By};
    case Operation::NumberProduct:
        return {Ax, Ay, Number};
    case Operation::ScalarProduct:
    // The plane products multiply two lengths by the cosine or sine of Angle, hence the fifth
    // role.
    case Operation::VectorProduct:
        return {Ax, Ay, Bx, By, Angle};
    case Operation::Length:
        return {Ax, Ay};
    case Operation::MixedProduct:
        break;
    }
    throw std::invalid_argument("the plane page has no mixed product");
}

} // namespace vectors
