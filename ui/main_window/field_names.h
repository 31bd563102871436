#pragma once
// What each entry field holds, in the words a screen reader announces and a tooltip shows.

#include <QString>

#include "pages/shared_values.h"

namespace vectors::ui {

// "Вектор a, координата x" and the like for the coordinates, "Число m" for the number,
// "Угол между векторами, в градусах" for the angle. The vectors and axes are the Latin letters
// of the formulas, c included (the c row's caption on the form has a Cyrillic «с»).
QString fieldName(Role role);

} // namespace vectors::ui
