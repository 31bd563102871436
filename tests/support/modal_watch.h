#pragma once
// Modal windows in window tests. A handler that opens a box or a dialog with exec() does not
// return until the window closes, so the test looks for the modal window from a timer, acts on
// it and closes it. A deadline closes whatever is left, so that a test never hangs.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace vectors::test {

// Runs `action`; the first modal window that appears meanwhile is passed to `inside`, then
// closed if `inside` left it open. Returns whether a modal window appeared. Nested calls work:
// `inside` may itself open and watch a further modal window.
inline bool withModal(const std::function<void()>& action,
                      const std::function<void(QWidget*)>& inside, int deadlineMs = 10000) {
    bool seen = false;
    // A modal window already open (the one `action` runs in) is not the one awaited.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal && modal != before && !seen) {
            seen = true;
            poll.stop();
            inside(modal);
            if (modal && modal->isVisible()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal.data())) {
                    dialog->reject();
                } else {
                    modal->close();
                }
            }
        } else if (clock.elapsed() > deadlineMs) {
            poll.stop();
            if (modal && modal != before) {
                modal->close();
            }
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// What a message box showed.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Runs `action` and closes the message box it opens, reporting what the box showed.
inline SeenBox expectMessageBox(const std::function<void()>& action, int deadlineMs = 10000) {
    SeenBox box;
    withModal(
        action,
        [&](QWidget* modal) {
            box.seen = true;
            box.title = modal->windowTitle();
            if (auto* messageBox = qobject_cast<QMessageBox*>(modal)) {
                box.text = messageBox->text();
                box.icon = messageBox->icon();
                for (QAbstractButton* button : messageBox->buttons()) {
                    box.buttons << button->text();
                }
            }
        },
        deadlineMs);
    return box;
}

// Records and closes the first message box that opens while it lives, pressing its first
// button. For a box that opens only after the modal window being watched has closed, which
// withModal no longer sees.
class LaterBox {
public:
    explicit LaterBox(int deadlineMs = 10000) {
        clock.start();
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this, deadlineMs] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll.stop();
                seen.seen = true;
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                box->buttons().value(0)->click();
            } else if (clock.elapsed() > deadlineMs) {
                poll.stop();
            }
        });
        poll.start();
    }
    SeenBox seen;

private:
    QTimer poll;
    QElapsedTimer clock;
};

} // namespace vectors::test
