/*
 * Ties three window actions and a popup menu to a picture reached through a PictureSource. A
 * shortcut and a menu choice trigger the same QAction, whose handler runs the copy, save or print
 * method inside runGuarded. Right clicks come through the picture's signal and the menu key
 * through an event filter on the window; both end in popUp.
 */
#include "shared/picture_menu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QMenu>
#include <QWidget>

#include "shared/guard.h"
#include "shared/safe_save.h"
#include "shared/save_dialog.h"

namespace vectors::ui {

// The window is the parent of this object and of the three actions, so they go with it; the source
// is held by reference and must outlive every use.
PictureMenu::PictureMenu(QWidget* window, QWidget* picture, const PictureSource& source)
    : QObject(window), window_(window), picture_(picture), source_(source),
      copyItem_(new QAction(QStringLiteral("Копировать изображение"), window)),
      saveItem_(new QAction(QStringLiteral("Сохранить изображение…"), window)),
      printItem_(new QAction(QStringLiteral("Печать…"), window)) {
    copyItem_->setShortcut(QKeySequence::Copy);
    saveItem_->setShortcut(QKeySequence::Save);
    printItem_->setShortcut(QKeySequence::Print);
    window->addActions({copyItem_, saveItem_, printItem_});
    connect(copyItem_, &QAction::triggered, this,
            [this] { runGuarded(window_, [this] { copyPicture(); }); });
    connect(saveItem_, &QAction::triggered, this,
            [this] { runGuarded(window_, [this] { savePicture(); }); });
    connect(printItem_, &QAction::triggered, this,
            [this] { runGuarded(window_, [this] { printPicture(); }); });
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture, &QWidget::customContextMenuRequested, this, &PictureMenu::popUp);
    window->installEventFilter(this);
}

PictureMenu::~PictureMenu() = default;

void PictureMenu::addOwnEntries(const QList<QAction*>& entries) {
    // popUp reads this list once, while building the menu, so entries added later would not appear
    // in it.
    ownEntries_ += entries;
}

void PictureMenu::popUp(const QPoint& position) {
    runGuarded(window_, [&] {
        if (menu_ == nullptr) {
            menu_ = new QMenu(window_);
            menu_->setObjectName(QStringLiteral("PictureMenu"));
            menu_->addActions({copyItem_, saveItem_, printItem_});
            if (!ownEntries_.isEmpty()) {
                menu_->addSeparator();
                menu_->addActions(ownEntries_);
            }
        }
        // popup() returns at once, so the menu has to outlive this call.
        menu_->popup(picture_->mapToGlobal(position));
    });
}

bool PictureMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        // In the picture's own coordinates, as popUp expects: a 400 by 300 picture gives (199,
        // 149).
        popUp(picture_->rect().center());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PictureMenu::copyPicture() {
    QGuiApplication::clipboard()->setImage(source_.pictureImage());
}

void PictureMenu::savePicture() {
    if (saveDialog_ == nullptr) {
        saveDialog_ = makeSaveDialog(window_, QStringLiteral("SavePictureDialog"),
                                     QStringLiteral("png"), QStringLiteral("Рисунок PNG (*.png)"));
    }
    const QString path = chooseSaveFile(*saveDialog_);
    if (path.isEmpty()) {
        return;
    }
    const QImage image = source_.pictureImage();
    // If the PNG encoder returns false, saveSafely throws before it touches the target, so an old
    // file there stays whole.
    saveSafely(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); });
}

void PictureMenu::printPicture() {
    // The callback runs inside run(), and only once the dialog is accepted.
    printer_.run(window_, window_->windowTitle(),
                 [this](QPrinter& printer) { source_.printPicture(printer); });
}

} // namespace vectors::ui
