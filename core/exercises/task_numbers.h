#pragma once
// The exact arithmetic of the tasks' numbers: vectors of whole tenths and what the kinds form
// of them, each in whole numbers of its own scale (a coordinate in tenths, a dot product in
// hundredths, a mixed product in thousandths). The numbers of the levels (at most 9,9) keep
// every such value far inside 64 bits. Private to the core.

#include <array>
#include <cstdint>

#include "exercises/tasks.h"

namespace vectors::exercises {

using Wide3 = std::array<std::int64_t, 3>;

inline Wide3 wide(const TenthsVector& v) {
    return {v.x, v.y, v.z};
}

inline TenthsVector operator+(const TenthsVector& l, const TenthsVector& r) {
    return {l.x + r.x, l.y + r.y, l.z + r.z};
}

inline TenthsVector operator-(const TenthsVector& l, const TenthsVector& r) {
    return {l.x - r.x, l.y - r.y, l.z - r.z};
}

inline TenthsVector operator*(std::int64_t k, const TenthsVector& v) {
    return {k * v.x, k * v.y, k * v.z};
}

inline bool isZero(const TenthsVector& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// In hundredths.
inline std::int64_t dot(const TenthsVector& l, const TenthsVector& r) {
    return l.x * r.x + l.y * r.y + l.z * r.z;
}

// In hundredths.
inline Wide3 cross(const TenthsVector& l, const TenthsVector& r) {
    return {l.y * r.z - l.z * r.y, l.z * r.x - l.x * r.z, l.x * r.y - l.y * r.x};
}

// In ten-thousandths.
inline std::int64_t squared(const Wide3& v) {
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

// (l×m)·r, in thousandths.
inline std::int64_t mixed(const TenthsVector& l, const TenthsVector& m, const TenthsVector& r) {
    const Wide3 p = cross(l, m);
    return p[0] * r.x + p[1] * r.y + p[2] * r.z;
}

} // namespace vectors::exercises
