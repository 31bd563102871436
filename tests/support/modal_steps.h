#pragma once
// Modal windows that open one after another, in window tests: the calculations window, then the
// question before an edit goes, then the save dialog, then an error box… Each new modal window
// is handed to the next step, and what came is recorded in order, so that the sequence itself
// is checked. A deadline closes whatever is left, so that a test never hangs.
//
// One timer watches for every window, and Qt never fires a timer again while its handler runs:
// a step must therefore not run a modal loop itself. What would (closing the calculations
// window, which may ask first; pressing its save button) it queues with `later`, to run in the
// loop of the window it is in, while the watch goes on.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

namespace vectors::test {

// Runs `work` once the current handler has returned, in whatever event loop runs then.
inline void later(QObject* context, std::function<void()> work) {
    QTimer::singleShot(0, context, std::move(work));
}

// How a modal window is recorded: a message box by its text, a file dialog as "save dialog",
// any other window by its object name (the forms': "TForm2").
inline QString modalName(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        return box->text();
    }
    if (qobject_cast<QFileDialog*>(modal) != nullptr) {
        return QStringLiteral("save dialog");
    }
    return modal->objectName();
}

// Clicks the message box's button that carries `text`; false when it has none.
inline bool clickBoxButton(QWidget* modal, const QString& text) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return false;
    }
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

class ModalSteps {
public:
    using Step = std::function<void(QWidget*)>;

    // Runs `action` (which opens the first modal window, or none) and hands the modal windows
    // that open meanwhile to `steps`, in order. A window beyond the steps is recorded with
    // "(unexpected)" and closed. Returns the names of the windows seen (modalName), in order.
    static QStringList run(const std::function<void()>& action, std::vector<Step> steps,
                           int deadlineMs = 20000) {
        QStringList seen;
        std::size_t next = 0;
        // Windows already handled, which stay open while later ones are handled over them.
        std::vector<QPointer<QWidget>> handled;
        const QPointer<QWidget> before = QApplication::activeModalWidget();
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            const auto known = [&](QWidget* widget) {
                for (const QPointer<QWidget>& one : handled) {
                    if (one == widget) {
                        return true;
                    }
                }
                return false;
            };
            // A window closed since it was handled may come again as a new one (the save
            // dialog is kept and reused).
            std::erase_if(handled, [](const QPointer<QWidget>& one) {
                return one.isNull() || !one->isVisible();
            });
            if (clock.elapsed() > deadlineMs) {
                poll.stop();
                seen << QStringLiteral("(deadline)");
                while (QWidget* left = QApplication::activeModalWidget()) {
                    if (left == before) {
                        break;
                    }
                    left->hide();
                }
                return;
            }
            if (!modal || modal == before || known(modal)) {
                return;
            }
            handled.emplace_back(modal);
            if (next < steps.size()) {
                seen << modalName(modal);
                steps[next++](modal);
            } else {
                seen << modalName(modal) + QStringLiteral(" (unexpected)");
                if (auto* dialog = qobject_cast<QDialog*>(modal.data())) {
                    dialog->reject();
                } else {
                    modal->close();
                }
            }
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }
};

} // namespace vectors::test
