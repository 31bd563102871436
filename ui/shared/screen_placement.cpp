#include "shared/screen_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vectors::ui {

namespace {

// The frame a window manager puts around a window, until the window has been shown and the
// frame's real size is known: that of the desktop the forms were laid out on, 4 pixels on each
// side and a title bar of 23.
constexpr QMargins assumedFrame(4, 23, 4, 4);

// Where a window of `length` starts along one direction of an area.
int fit(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

void placeForm(QWidget* form, QPoint corner) {
    form->setMinimumSize(form->size());
    QSize outer = form->frameGeometry().size();
    if (outer == form->size()) {
        outer = form->size().grownBy(assumedFrame);
    }
    QScreen* screen = QGuiApplication::screenAt(corner);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        form->move(corner);
        return;
    }
    const QRect area = screen->availableGeometry();
    form->move(fit(corner.x(), outer.width(), area.left(), area.width()),
               fit(corner.y(), outer.height(), area.top(), area.height()));
}

} // namespace vectors::ui
