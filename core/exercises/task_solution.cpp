/*
 * Solves a task the way a user of the program's page would: it writes the task's numbers into the
 * fields the page needs, runs the page's calculation and builds the report and the picture from
 * the values that come back. Most tasks have their stored numbers written out directly, but those
 * given by two lengths and an angle are first turned into coordinates. The calculation has to come
 * first, since the report and the picture both read the SharedValues passed to it. A task that
 * does not fit its page ends in std::logic_error, not in a partial solution.
 */
#include "exercises/task_solution.h"

#include <cmath>
#include <stdexcept>
#include <variant>

#include "number_text/number_text.h"
#include "pages/page_description.h"

namespace vectors::exercises {

namespace {

// The plane's vectors for a task on lengths and an angle: a along x, b turned from it by the
// angle, counterclockwise.
struct PlaneVectors {
    std::string ax, ay, bx, by;
};

// Lengths are held in tenths. With lengthB 50 and angle 120 the vector b is 5·(-½) = -2.5 along x
// and 5·√¾ ≈ 4.33 along y.
PlaneVectors planeVectorsOf(const TaskData& d) {
    const long double lengthB = static_cast<long double>(d.lengthB) / 10;
    // cos and sin of the angles the tasks use, from their exact squares: ½ stays exact.
    const long double half = 0.5L;
    const long double rootHalf = std::sqrt(0.5L);
    const long double rootThreeQuarters = std::sqrt(0.75L);
    // Cases that set only one of the two leave the other at exactly 0. Computing the cosine of 90°
    // from a rounded π would leave a tiny remainder in the field instead.
    long double cosine = 0;
    long double sine = 0;
    switch (d.angle) {
    case 0:
        cosine = 1;
        break;
    case 30:
        cosine = rootThreeQuarters;
        sine = half;
        break;
    case 45:
        cosine = rootHalf;
        sine = rootHalf;
        break;
    case 60:
        cosine = half;
        sine = rootThreeQuarters;
        break;
    case 90:
        sine = 1;
        break;
    case 120:
        cosine = -half;
        sine = rootThreeQuarters;
        break;
    case 135:
        cosine = -rootHalf;
        sine = rootHalf;
        break;
    case 150:
        cosine = -rootThreeQuarters;
        sine = half;
        break;
    case 180:
        cosine = -1;
        break;
    default:
        throw std::logic_error("an angle the plane's tasks do not use");
    }
    // a lies along x, so its y is a plain 0. The products are narrowed to double only here, after
    // the multiplication.
    return {tenthsText(d.lengthA), "0", formatReal(static_cast<double>(lengthB * cosine)),
            formatReal(static_cast<double>(lengthB * sine))};
}

// These kinds are read from lengthA, lengthB and angle, not from the coordinates in a and b.
bool isLengthsAndAngle(TaskKind kind) {
    return kind == TaskKind::PlaneScalarProduct || kind == TaskKind::PlaneVectorProduct;
}

std::string fieldText(const Task& task, Role role) {
    const TaskData& d = task.data;
    // Must come before the general switch, which would take Ax to By from the coordinates of a and
    // b.
    if (isLengthsAndAngle(task.kind)) {
        const PlaneVectors v = planeVectorsOf(d);
        switch (role) {
        case Role::Ax:
            return v.ax;
        case Role::Ay:
            return v.ay;
        case Role::Bx:
            return v.bx;
        case Role::By:
            return v.by;
        case Role::Angle:
            return std::to_string(d.angle);
        default:
            throw std::logic_error("a field the plane's products do not read");
        }
    }
    // Number and Angle are plain whole numbers, while the coordinates, Alpha and Beta are counts
    // of tenths and need tenthsText; mixing the two up would be wrong by a factor of ten. A role
    // without a case leaves the switch and reaches the throw below it.
    switch (role) {
    case Role::Ax:
        return tenthsText(d.a.x);
    case Role::Ay:
        return tenthsText(d.a.y);
    case Role::Az:
        return tenthsText(d.a.z);
    case Role::Bx:
        return tenthsText(d.b.x);
    case Role::By:
        return tenthsText(d.b.y);
    case Role::Bz:
        return tenthsText(d.b.z);
    case Role::Cx:
        return tenthsText(d.c.x);
    case Role::Cy:
        return tenthsText(d.c.y);
    case Role::Cz:
        return tenthsText(d.c.z);
    case Role::Number:
        return std::to_string(d.number);
    case Role::Angle:
        return std::to_string(d.angle);
    case Role::PointAx:
        return tenthsText(d.pointA.x);
    case Role::PointAy:
        return tenthsText(d.pointA.y);
    case Role::PointAz:
        return tenthsText(d.pointA.z);
    case Role::PointBx:
        return tenthsText(d.pointB.x);
    case Role::PointBy:
        return tenthsText(d.pointB.y);
    case Role::PointBz:
        return tenthsText(d.pointB.z);
    case Role::PointCx:
        return tenthsText(d.pointC.x);
    case Role::PointCy:
        return tenthsText(d.pointC.y);
    case Role::PointCz:
        return tenthsText(d.pointC.z);
    case Role::Alpha:
        return tenthsText(d.alpha);
    case Role::Beta:
        return tenthsText(d.beta);
    }
    throw std::logic_error("a field the exercises do not fill");
}

// Drops z, so whatever the shared values hold there cannot lift the picture out of the plane.
Vector3 flat(const Vector3& v) {
    return {v.x, v.y, 0};
}

// The snapshot of a plane calculation, in the plane z = 0 of the space picture.
SpaceSnapshot planeSnapshot(Operation operation, const SharedValues& values) {
    // b is set only for operations on two vectors and number only for the product with a number.
    // The result is a vector or a single number, depending on the operation.
    SpaceSnapshot snapshot;
    snapshot.a = flat(values.a);
    switch (operation) {
    case Operation::Sum:
        snapshot.operation = PictureOperation::Sum;
        snapshot.b = flat(values.b);
        snapshot.result = flat(values.r);
        break;
    case Operation::Difference:
        snapshot.operation = PictureOperation::Difference;
        snapshot.b = flat(values.b);
        snapshot.result = flat(values.r);
        break;
    case Operation::NumberProduct:
        snapshot.operation = PictureOperation::NumberProduct;
        snapshot.number = values.number;
        snapshot.result = flat(values.r);
        break;
    case Operation::ScalarProduct:
        snapshot.operation = PictureOperation::ScalarProduct;
        snapshot.b = flat(values.b);
        snapshot.result = values.scalar;
        break;
    case Operation::VectorProduct:
        // |a|·|b|·sin of an angle from 0° to 180° counterclockwise from a: a×b points up.
        snapshot.operation = PictureOperation::VectorProduct;
        snapshot.b = flat(values.b);
        // Lengths 3 and 4 at 30° give 6, drawn as the vector (0, 0, 6).
        snapshot.result = Vector3{0, 0, values.scalar};
        break;
    case Operation::Length:
        snapshot.operation = PictureOperation::Length;
        // The length is taken from the x of r, not from scalar as the scalar product is.
        snapshot.result = values.r.x;
        break;
    default:
        throw std::logic_error("an operation the plane page lacks");
    }
    return snapshot;
}

} // namespace

TaskSolution solveTask(const Task& task) {
    TaskSolution solution;
    solution.calculation = solvingCalculation(task.kind);
    const auto [page, operation] = solution.calculation;
    // The page decides which fields are filled, so a role it newly asks for also needs a case in
    // fieldText.
    for (Role role : neededRoles(page, operation)) {
        solution.fields.set(role, fieldText(task, role));
    }
    SharedValues values;
    const CalculationOutcome outcome = calculate(page, operation, solution.fields, values);
    // The outcome holds a string only on success; any other alternative gives null here.
    const std::string* result = std::get_if<std::string>(&outcome);
    if (result == nullptr) {
        throw std::logic_error("the page refused an exercise's numbers");
    }
    solution.pageResultText = *result;
    // The exact text wins where the task has one, and the page's own text stands in otherwise. It
    // is settled before buildReport, so that the report ends with the same result the solution
    // carries.
    solution.resultText = exactResultText(task).value_or(solution.pageResultText);
    solution.lines = buildReport(page, operation, values, solution.resultText);
    // Plane calculations need their own conversion into the space picture. planeSnapshot throws
    // for an operation it has no case for, so a new plane task kind may need one there.
    solution.picture = page == Page::Plane ? planeSnapshot(operation, values)
                                           : snapshotOfCalculation(page, operation, values);
    return solution;
}

} // namespace vectors::exercises
