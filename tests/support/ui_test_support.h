#pragma once
// What the window tests share: keys for the focused widget, making a window really active,
// finding controls, reading saved files, and the program's windows made as main() makes them.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <string>

#include "main_window/Unit1.h"
#include "pages/shared_values.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "startup/program_windows.h"

namespace vectors::test {

// Keys sent to no widget in particular go to the focused one.
inline QWidget* const focused = nullptr;

// Makes the window the active one, so that keys go to its focused widget. The widget level
// alone is not enough: until the platform's focus window follows, the first key sent to a new
// window can get lost on its way.
inline bool activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    window->windowHandle()->requestActivate();
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (QGuiApplication::focusWindow() != window->windowHandle()) {
        if (clock.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Types the text into the focused widget, one key press per character, Cyrillic included.
inline void typeText(const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Counts the Escape presses that reach a window.
class EscapeSpy : public QObject {
public:
    explicit EscapeSpy(QWidget* window) { window->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            ++presses;
        }
        return false;
    }
};

// Presses Escape in the open modal window, checks that the press reached it, and tells whether
// the window is still open a moment later.
inline void pressEscapeIn(QWidget* modal, bool& stillOpen) {
    QVERIFY(activate(modal));
    EscapeSpy spy(modal);
    QTest::keyClick(focused, Qt::Key_Escape);
    QCOMPARE(spy.presses, 1);
    QTest::qWait(20);
    stillOpen = modal->isVisible();
}

// A control of the window by its object name; a missing one ends the test run at once, since
// every later step would act on nothing.
template <typename T> T* control(const QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

// Clicks a radio button on its indicator: it takes clicks on its box and caption only.
inline void clickRadio(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Shows the page of the main window's PageControl1 that holds the control.
inline void showPageOf(const QWidget* window, const QWidget* held) {
    auto* pages = control<QTabWidget>(window, QStringLiteral("PageControl1"));
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(held)) {
            pages->setCurrentIndex(i);
            return;
        }
    }
    qFatal("%s is on no page", qPrintable(held->objectName()));
}

// Pairs of field name and text, set straight into the main window's fields.
inline void fillFields(const QWidget* window, const QStringList& fieldsAndTexts) {
    for (qsizetype i = 0; i + 1 < fieldsAndTexts.size(); i += 2) {
        control<QLineEdit>(window, fieldsAndTexts[i])->setText(fieldsAndTexts[i + 1]);
    }
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<unreadable>";
    }
    return file.readAll();
}

// Report lines as the memo holds them.
inline QString joined(const ReportLines& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << QString::fromStdString(line);
    }
    return texts.join(u'\n');
}

// The program's windows as main() makes them, with the main window shown.
inline std::unique_ptr<ui::ProgramWindows> shownProgramWindows() {
    auto windows = std::make_unique<ui::ProgramWindows>();
    windows->form1().show();
    return windows;
}

} // namespace vectors::test
