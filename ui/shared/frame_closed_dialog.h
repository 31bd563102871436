#pragma once

#include <QDialog>
#include <QKeyEvent>

namespace vectors::ui {

// A modal window that closes by its frame's close control only: Escape, which would reject a
// plain QDialog, does nothing here.
class FrameClosedDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace vectors::ui
