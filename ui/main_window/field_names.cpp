#include "main_window/field_names.h"

namespace vectors::ui {

namespace {

QString coordinate(char16_t vector, char16_t axis) {
    return QStringLiteral("Вектор %1, координата %2").arg(QChar(vector), QChar(axis));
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
    }
    return {};
}

} // namespace vectors::ui
