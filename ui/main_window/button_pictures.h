#pragma once

#include <QIcon>

namespace vectors::ui {

// The pictures of the "Выход" and "Теория" buttons: a cross and a lifebuoy, drawn when a button
// is first painted.
QIcon exitPicture();
QIcon theoryPicture();

} // namespace vectors::ui
