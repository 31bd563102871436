#pragma once
// Snapshots for the space picture's tests: one of every operation from given vectors, points
// and numbers, and the extreme data every picture must survive.

#include <cfloat>
#include <string>
#include <vector>

#include "space_picture/space_snapshot.h"

namespace vectors::test {

struct NamedSnapshot {
    std::string name;
    SpaceSnapshot snapshot;
};

inline constexpr PictureOperation everyPictureOperation[] = {
    PictureOperation::Sum,           PictureOperation::Difference,
    PictureOperation::NumberProduct, PictureOperation::ScalarProduct,
    PictureOperation::VectorProduct, PictureOperation::MixedProduct,
    PictureOperation::Length,        PictureOperation::Angle,
    PictureOperation::UnitVector,    PictureOperation::Projection,
    PictureOperation::PointsVector,  PictureOperation::LinearCombination,
    PictureOperation::TriangleArea,
};

// The three vectors serve as a, b, c and as the points A, B, C, `k` as m, α and β; the result
// is `vector` or `number` as the operation's result is.
inline SpaceSnapshot snapshotOf(PictureOperation operation, Vector3 a, Vector3 b, Vector3 c,
                                double k, Vector3 vector, double number) {
    SpaceSnapshot s;
    s.operation = operation;
    s.a = a;
    s.b = b;
    s.c = c;
    s.number = k;
    s.pointA = a;
    s.pointB = b;
    s.pointC = c;
    s.alpha = k;
    s.beta = -k;
    switch (operation) {
    case PictureOperation::ScalarProduct:
    case PictureOperation::MixedProduct:
    case PictureOperation::Length:
    case PictureOperation::Angle:
    case PictureOperation::Projection:
    case PictureOperation::TriangleArea:
        s.result = number;
        break;
    default:
        s.result = vector;
        break;
    }
    return s;
}

struct ExtremeData {
    const char* name;
    Vector3 a;
    Vector3 b;
    Vector3 c;
    double k;
    Vector3 vector;
    double number;
};

// Results need not be those of the operation: a picture must survive whatever it is given.
inline const std::vector<ExtremeData>& extremeData() {
    static const std::vector<ExtremeData> data = {
        {"zeros", {}, {}, {}, 0, {}, 0},
        {"1e300",
         {1e300, 1e300, 1e300},
         {-1e300, 1e300, 2e300},
         {1e300, -1e300, 1e300},
         1e300,
         {1e300, 2e300, 3e300},
         1e300},
        {"near the largest double",
         {DBL_MAX, DBL_MAX, -DBL_MAX},
         {DBL_MAX, -DBL_MAX, DBL_MAX},
         {DBL_MAX, DBL_MAX, DBL_MAX},
         DBL_MAX,
         {DBL_MAX, -DBL_MAX, DBL_MAX},
         DBL_MAX},
        {"1e-300",
         {1e-300, 2e-300, 0},
         {3e-300, -1e-300, 2e-300},
         {0, 1e-300, 3e-300},
         2,
         {4e-300, 1e-300, 2e-300},
         1e-300},
        {"denormals",
         {4.9e-324, 0, -4.9e-324},
         {0, 1e-310, 4.9e-324},
         {-1e-320, 4.9e-324, 0},
         1,
         {4.9e-324, 4.9e-324, 4.9e-324},
         4.9e-324},
        {"mixed magnitudes",
         {1e300, 0, 0},
         {1e-300, 1, 0},
         {0, 4.9e-324, -1e150},
         1e-10,
         {1e300, 1, -1e150},
         1e300},
        {"negative", {-1, -2, -3}, {-3, -1, -2}, {-2, -3, -1}, -5, {-4, -3, -5}, -18},
        {"a only", {1, 2, 3}, {}, {}, 3, {}, 0},
        {"collinear", {1, 2, 3}, {2, 4, 6}, {-1, -2, -3}, 2, {0, 0, 0}, 0},
        {"along z only", {0, 0, 5}, {0, 0, -2}, {0, 0, 1}, 1, {0, 0, 3}, 0},
        {"non-finite",
         {INFINITY, NAN, 1},
         {-INFINITY, 2, 3},
         {NAN, NAN, NAN},
         NAN,
         {NAN, INFINITY, 0},
         INFINITY},
    };
    return data;
}

// Every operation on every extreme data set.
inline std::vector<NamedSnapshot> extremeSnapshots() {
    std::vector<NamedSnapshot> result;
    for (const ExtremeData& d : extremeData()) {
        for (const PictureOperation operation : everyPictureOperation) {
            result.push_back(
                {std::string(d.name) + ", operation " + std::to_string(static_cast<int>(operation)),
                 snapshotOf(operation, d.a, d.b, d.c, d.k, d.vector, d.number)});
        }
    }
    return result;
}

} // namespace vectors::test
