/*
 * Turns the shared values of a finished calculation into a self-contained snapshot for the
 * picture. The page and operation are first mapped to a picture operation, which also rejects the
 * plane page; then each role the operation needs is copied, one coordinate or number at a time.
 * Last, the mapped operation decides which shared field becomes the result. Nothing is computed
 * here, so the values must already be stored when the snapshot is taken.
 */
#include "space_picture/space_snapshot.h"

#include <stdexcept>

namespace vectors {

namespace {

// The page is tested before the operation because the plane page has operations of the same names,
// such as Sum, which must not be mapped. The switch has no default, so an operation without a case
// drops out of it to the throw at the end.
PictureOperation pictureOperation(Page page, Operation operation) {
    if (page == Page::Space || page == Page::Measures) {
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
            return PictureOperation::Length;
        case Operation::AngleBetween:
            return PictureOperation::Angle;
        case Operation::UnitVector:
            return PictureOperation::UnitVector;
        case Operation::Projection:
            return PictureOperation::Projection;
        case Operation::VectorByPoints:
            return PictureOperation::PointsVector;
        case Operation::LinearCombination:
            return PictureOperation::LinearCombination;
        case Operation::TriangleArea:
            return PictureOperation::TriangleArea;
        }
    }
    throw std::invalid_argument("the space picture draws no calculation of this page");
}

// The input of one role, copied into the snapshot; whole numbers of the plane page never come.
void copyInput(Role role, const SharedValues& values, SpaceSnapshot& snapshot) {
    // One role stands for one coordinate or number, so a vector arrives over several calls, and
    // coordinates whose roles are not passed keep the snapshot's initial zeros.
    switch (role) {
    case Role::Ax:
        snapshot.a.x = values.a.x;
        return;
    case Role::Ay:
        snapshot.a.y = values.a.y;
        return;
    case Role::Az:
        snapshot.a.z = values.a.z;
        return;
    case Role::Bx:
        snapshot.b.x = values.b.x;
        return;
    case Role::By:
        snapshot.b.y = values.b.y;
        return;
    case Role::Bz:
        snapshot.b.z = values.b.z;
        return;
    case Role::Cx:
        snapshot.c.x = values.c.x;
        return;
    case Role::Cy:
        snapshot.c.y = values.c.y;
        return;
    case Role::Cz:
        snapshot.c.z = values.c.z;
        return;
    case Role::Number:
        snapshot.number = values.number;
        return;
    // The snapshot has no field for a typed angle, so this role is accepted and copies nothing.
    case Role::Angle:
        return;
    case Role::PointAx:
        snapshot.pointA.x = values.pointA.x;
        return;
    case Role::PointAy:
        snapshot.pointA.y = values.pointA.y;
        return;
    case Role::PointAz:
        snapshot.pointA.z = values.pointA.z;
        return;
    case Role::PointBx:
        snapshot.pointB.x = values.pointB.x;
        return;
    case Role::PointBy:
        snapshot.pointB.y = values.pointB.y;
        return;
    case Role::PointBz:
        snapshot.pointB.z = values.pointB.z;
        return;
    case Role::PointCx:
        snapshot.pointC.x = values.pointC.x;
        return;
    case Role::PointCy:
        snapshot.pointC.y = values.pointC.y;
        return;
    case Role::PointCz:
        snapshot.pointC.z = values.pointC.z;
        return;
    case Role::Alpha:
        snapshot.alpha = values.alpha;
        return;
    case Role::Beta:
        snapshot.beta = values.beta;
        return;
    }
}

} // namespace

SpaceSnapshot snapshotOfCalculation(Page page, Operation operation, const SharedValues& values) {
    SpaceSnapshot snapshot;
    // Mapped before anything is copied: a rejected page throws here, and the choice of result
    // below relies on this value.
    snapshot.operation = pictureOperation(page, operation);
    // The inputs are the fields the page tested and parsed, so the copy follows them.
    for (Role role : neededRoles(page, operation)) {
        copyInput(role, values, snapshot);
    }
    // Where each operation leaves its result: the scalar product keeps its three products in r
    // and the number in scalar, the mixed product only r.x; the measures page keeps a number
    // result in scalar and a vector result in r.
    switch (snapshot.operation) {
    case PictureOperation::MixedProduct:
        snapshot.result = values.r.x;
        break;
    case PictureOperation::ScalarProduct:
    case PictureOperation::Length:
    case PictureOperation::Angle:
    case PictureOperation::Projection:
    case PictureOperation::TriangleArea:
        // For a = (1;2;3) and b = (2;4;6) the scalar product leaves (2;8;18) in r and 28 in
        // scalar; taking r would make the variant hold a vector instead of the number.
        snapshot.result = values.scalar;
        break;
    // A new operation with a number result needs a case above, or it lands here and the snapshot
    // takes r.
    default:
        snapshot.result = values.r;
        break;
    }
    return snapshot;
}

SpaceSnapshot snapshotOfSpaceCalculation(Operation operation, const SharedValues& values) {
    return snapshotOfCalculation(Page::Space, operation, values);
}

} // namespace vectors
