#pragma once
// Context menus in window tests, opened as the user opens them: a right click (or the menu key)
// reaches the widget as a context-menu event, and the widget pops up a menu. The menu is looked
// for from a timer with a deadline, whether the widget pops it up and returns or runs it in a
// loop of its own, so that a test never hangs on a menu that does not come.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace vectors::test {

// Sends `target` the context-menu event of `reason` at `position` (in the target's
// coordinates; for a text field, its viewport's) and passes the menu that pops up to `inside`,
// then closes the menu if it is still open. Returns whether a menu popped up.
inline bool withContextMenu(QWidget* target, QPoint position,
                            const std::function<void(QMenu*)>& inside,
                            QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse,
                            int deadlineMs = 10000) {
    bool seen = false;
    bool over = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && menu->isVisible()) {
            poll.stop();
            seen = true;
            inside(menu);
            if (menu && menu->isVisible()) {
                menu->close();
            }
            over = true;
        } else if (clock.elapsed() > deadlineMs) {
            poll.stop();
            over = true;
        }
    });
    poll.start();
    QContextMenuEvent event(reason, position, target->mapToGlobal(position));
    QApplication::sendEvent(target, &event);
    while (!over) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return seen;
}

// The menu's entries as the user reads them: each entry's text, then a tab and its shortcut
// when it has one; a separator is "—".
inline QStringList entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            texts << QStringLiteral("—");
        } else if (action->shortcut().isEmpty()) {
            texts << action->text();
        } else {
            texts << action->text() + u'\t' + action->shortcut().toString();
        }
    }
    return texts;
}

// Clicks the menu's entry of that text with the mouse, as the user picks it; fails the test when
// the menu has no such entry or it is disabled.
inline void clickEntry(QMenu* menu, const QString& text) {
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            chosen = action;
        }
    }
    QVERIFY2(chosen != nullptr, qPrintable("no entry " + text));
    QVERIFY2(chosen->isEnabled(), qPrintable("disabled entry " + text));
    const QPoint at = menu->actionGeometry(chosen).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
}

} // namespace vectors::test
