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

// The frame's outer size of a window not shown yet, or shown.
QSize outerSize(const QWidget* window) {
    const QSize outer = window->frameGeometry().size();
    return outer == window->size() ? window->size().grownBy(assumedFrame) : outer;
}

QScreen* screenAtCorner(QPoint corner) {
    QScreen* screen = QGuiApplication::screenAt(corner);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

void moveInside(QWidget* window, QPoint corner, QSize outer, const QRect& area) {
    window->move(fit(corner.x(), outer.width(), area.left(), area.width()),
                 fit(corner.y(), outer.height(), area.top(), area.height()));
}

} // namespace

void placeForm(QWidget* form, QPoint corner) {
    form->setMinimumSize(form->size());
    const QSize outer = outerSize(form);
    QScreen* screen = screenAtCorner(corner);
    if (screen == nullptr) {
        form->move(corner);
        return;
    }
    moveInside(form, corner, outer, screen->availableGeometry());
}

void placeWindow(QWidget* window, QPoint corner) {
    QScreen* screen = screenAtCorner(corner);
    if (screen == nullptr) {
        window->move(corner);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = outerSize(window) - window->size();
    window->resize(window->size().boundedTo(area.size() - frame));
    moveInside(window, corner, outerSize(window), area);
}

} // namespace vectors::ui
