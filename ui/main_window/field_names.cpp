/*
 * Turns a field's role into the Russian phrase that names it. The switch chooses a letter and an
 * axis, and one of two templates, for a vector or for a point, puts them into words. The plain
 * numbers and the angle have whole phrases of their own.
 */
#include "main_window/field_names.h"

namespace vectors::ui {

namespace {

QString coordinate(char16_t vector, char16_t axis) {
    return QStringLiteral("Вектор %1, координата %2").arg(QChar(vector), QChar(axis));
}

// Points take a capital letter and vectors a small one: Role::PointAx gives «Точка A, координата
// x», Role::Ax gives «Вектор a, координата x».
QString point(char16_t letter, char16_t axis) {
    return QStringLiteral("Точка %1, координата %2").arg(QChar(letter), QChar(axis));
}

} // namespace

QString fieldName(Role role) {
    switch (role) {
    case Role::Ax:
        return coordinate(u'a', u'x');
    case Role::Ay:
        return coordinate(u'a', u'y');
    case Role::Az:
        return coordinate(u'a', u'z');
    case Role::Bx:
        return coordinate(u'b', u'x');
    case Role::By:
        return coordinate(u'b', u'y');
    case Role::Bz:
        return coordinate(u'b', u'z');
    case Role::Cx:
        return coordinate(u'c', u'x');
    case Role::Cy:
        return coordinate(u'c', u'y');
    case Role::Cz:
        return coordinate(u'c', u'z');
    case Role::Number:
        return QStringLiteral("Число m");
    case Role::Angle:
        return QStringLiteral("Угол между векторами, в градусах");
    case Role::PointAx:
        return point(u'A', u'x');
    case Role::PointAy:
        return point(u'A', u'y');
    case Role::PointAz:
        return point(u'A', u'z');
    case Role::PointBx:
        return point(u'B', u'x');
    case Role::PointBy:
        return point(u'B', u'y');
    case Role::PointBz:
        return point(u'B', u'z');
    case Role::PointCx:
        return point(u'C', u'x');
    case Role::PointCy:
        return point(u'C', u'y');
    case Role::PointCz:
        return point(u'C', u'z');
    case Role::Alpha:
        return QStringLiteral("Число α");
    case Role::Beta:
        return QStringLiteral("Число β");
    }
    // Reached only by a value with no case above; a role added without one gets a null string for
    // its name.
    return {};
}

} // namespace vectors::ui
