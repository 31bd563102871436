#pragma once
// The menu of a picture window: «Копировать изображение», «Сохранить изображение…» and
// «Печать…» with their keys, over a right click on the picture or the menu key anywhere in the
// window. Both pictures, the plane plot and the space picture, leave their window through this
// one piece; what differs between them is only how each gives its pixels and its printout.

#include <QList>
#include <QObject>
#include <QPoint>

#include "shared/printing.h"

class QAction;
class QFileDialog;
class QImage;
class QMenu;
class QPrinter;
class QWidget;

namespace vectors::ui {

// What a picture window gives its menu.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture as copied and saved: at its window's device pixels, so that on a dense
    // screen the file has every pixel the screen shows.
    virtual QImage pictureImage() const = 0;
    // Puts the picture on the printer the dialog chose. Throws PrintFailure when the printer
    // cannot start.
    virtual void printPicture(QPrinter& printer) const = 0;
};

// Made by the window with its picture control. The entries are the window's actions, so that
// their keys (Ctrl+C, Ctrl+S, Ctrl+P) work without the menu, which is made on its first
// request, and the save dialog («SavePictureDialog») and the printer on their first use. Every
// entry runs in the guard, over the window.
class PictureMenu : public QObject {
    Q_OBJECT
public:
    PictureMenu(QWidget* window, QWidget* picture, const PictureSource& source);
    ~PictureMenu() override;

    // Entries of the window's own, after a separator below the shared three («Очистить
    // рисунок» of the plane plot). Before the menu is first shown.
    void addOwnEntries(const QList<QAction*>& entries);

    // Opens the menu at `position` in the picture's coordinates.
    void popUp(const QPoint& position);

protected:
    // The menu key: a context-menu event from the keyboard that reaches the window, wherever
    // the focus is in it, opens the menu over the middle of the picture.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copyPicture();
    void savePicture();
    void printPicture();

    QWidget* window_;
    QWidget* picture_;
    const PictureSource& source_;
    QAction* copyItem_;
    QAction* saveItem_;
    QAction* printItem_;
    QList<QAction*> ownEntries_;
    QMenu* menu_ = nullptr;
    // Kept, so that it remembers its folder for the next save.
    QFileDialog* saveDialog_ = nullptr;
    WindowPrinter printer_;
};

} // namespace vectors::ui
