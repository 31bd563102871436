#include "space_picture/space_snapshot.h"

#include <stdexcept>

namespace vectors {

namespace {

PictureOperation pictureOperation(Operation operation) {
    switch (operation) {
    case Operation::Sum:
        return PictureOperation::Sum;
    case Operation::Difference:
        return PictureOperation::Difference;
    case Operation::NumberProduct:
        return PictureOperation::NumberProduct;
    case Operation::ScalarProduct:
        return PictureOperation::ScalarProduct;
    case Operation::VectorProduct:
        return PictureOperation::VectorProduct;
    case Operation::MixedProduct:
        return PictureOperation::MixedProduct;
    case Operation::Length:
        break;
    }
    throw std::invalid_argument("the space page has no length operation");
}

} // namespace

SpaceSnapshot snapshotOfSpaceCalculation(Operation operation, const SharedValues& values) {
    SpaceSnapshot snapshot;
    snapshot.operation = pictureOperation(operation);
    // The inputs are the fields the page tested and parsed, so the copy follows them.
    for (Role role : neededRoles(Page::Space, operation)) {
        switch (role) {
        case Role::Ax:
            snapshot.a.x = values.a.x;
            break;
        case Role::Ay:
            snapshot.a.y = values.a.y;
            break;
        case Role::Az:
            snapshot.a.z = values.a.z;
            break;
        case Role::Bx:
            snapshot.b.x = values.b.x;
            break;
        case Role::By:
            snapshot.b.y = values.b.y;
            break;
        case Role::Bz:
            snapshot.b.z = values.b.z;
            break;
        case Role::Cx:
            snapshot.c.x = values.c.x;
            break;
        case Role::Cy:
            snapshot.c.y = values.c.y;
            break;
        case Role::Cz:
            snapshot.c.z = values.c.z;
            break;
        case Role::Number:
            snapshot.number = values.number;
            break;
        case Role::Angle:
            break;
        }
    }
    // Where each operation leaves its result (the scalar product keeps its three products in r,
    // the mixed product only r.x).
    switch (operation) {
    case Operation::ScalarProduct:
        snapshot.result = values.scalar;
        break;
    case Operation::MixedProduct:
        snapshot.result = values.r.x;
        break;
    default:
        snapshot.result = values.r;
        break;
    }
    return snapshot;
}

} // namespace vectors
