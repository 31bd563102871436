// The five windows on screens too small for their given places: each is moved inside the
// screen's available area, just far enough, or to its top-left corner where it is larger than
// the area; and none can be made smaller than its layout. Runs on an 800 by 600 screen, and at
// scale 2 on a 1280 by 1024 one, which then has 640 by 512 pixels of the windows' size.

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "main_window/Unit1.h"
#include "report_window/Unit2.h"
#include "plot_window/Unit3.h"
#include "exercises/Unit5.h"
#include "space_picture/Unit4.h"
#include "startup/program_windows.h"

using vectors::ui::ProgramWindows;

// Which of the program's windows a row is about.
using PickForm = QWidget* (*)(ProgramWindows&);
Q_DECLARE_METATYPE(PickForm)

namespace {

QWidget* mainWindow(ProgramWindows& windows) {
    return &windows.form1();
}
QWidget* calculationsWindow(ProgramWindows& windows) {
    return &windows.form2();
}
QWidget* plotWindow(ProgramWindows& windows) {
    return &windows.form3();
}
// Made on first use, as «Построить вектор» of the space page makes it.
QWidget* spacePictureWindow(ProgramWindows& windows) {
    return &windows.form4();
}
// Made on first use, as «Проверь себя» makes it.
QWidget* exerciseWindow(ProgramWindows& windows) {
    return &windows.form5();
}

} // namespace

class TestScreenPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(area == QSize(800, 600) || area == QSize(640, 512),
                 "the screen of the run is not one this test knows");
    }

    // Where the outer corner of the frame goes, on each screen. A window's outer size is taken
    // with a frame of 4 pixels on each side and a 23-pixel title bar until the window manager
    // tells: 784 by 552, 379 by 273, 425 by 501, 608 by 497 and 628 by 507.
    void placedInsideTheScreen_data() {
        QTest::addColumn<PickForm>("pick");
        QTest::addColumn<QPoint>("on800x600");
        QTest::addColumn<QPoint>("on640x512");
        QTest::newRow("Form1 from 256,133")
            << PickForm(mainWindow) << QPoint(16, 48) << QPoint(0, 0);
        QTest::newRow("Form2 from 301,262")
            << PickForm(calculationsWindow) << QPoint(301, 262) << QPoint(261, 239);
        QTest::newRow("Form3 from 392,131")
            << PickForm(plotWindow) << QPoint(375, 99) << QPoint(215, 11);
        QTest::newRow("Form4 from 8,520")
            << PickForm(spacePictureWindow) << QPoint(8, 103) << QPoint(8, 15);
        QTest::newRow("Form5 from 200,160")
            << PickForm(exerciseWindow) << QPoint(172, 93) << QPoint(12, 5);
    }
    void placedInsideTheScreen() {
        QFETCH(PickForm, pick);
        QFETCH(QPoint, on800x600);
        QFETCH(QPoint, on640x512);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        ProgramWindows windows;
        QWidget* const form = pick(windows);
        const QPoint expected = area.width() == 800 ? on800x600 : on640x512;
        QCOMPARE(form->pos(), expected);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->frameGeometry().topLeft(), expected);
        const QRect outer = form->frameGeometry();
        if (outer.width() <= area.width() && outer.height() <= area.height()) {
            QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(outer.x())
                                                          .arg(outer.y())
                                                          .arg(outer.width())
                                                          .arg(outer.height())));
        }
    }

    // The windows keep at least the size of their form: a smaller size asked for by the user or
    // the window manager is not granted.
    void noSmallerThanTheLayout_data() {
        QTest::addColumn<PickForm>("pick");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Form1") << PickForm(mainWindow) << QSize(776, 525);
        QTest::newRow("Form2") << PickForm(calculationsWindow) << QSize(371, 246);
        QTest::newRow("Form3") << PickForm(plotWindow) << QSize(417, 474);
        QTest::newRow("Form4") << PickForm(spacePictureWindow) << QSize(600, 470);
        QTest::newRow("Form5") << PickForm(exerciseWindow) << QSize(620, 480);
    }
    void noSmallerThanTheLayout() {
        QFETCH(PickForm, pick);
        QFETCH(QSize, size);
        ProgramWindows windows;
        QWidget* const form = pick(windows);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->size(), size);
        QCOMPARE(form->minimumSize(), size);
        form->resize(300, 200);
        QCOMPARE(form->size(), size);
        form->resize(size + QSize(40, 30));
        QCOMPARE(form->size(), size + QSize(40, 30));
    }
};

QTEST_MAIN(TestScreenPlacement)
#include "test_screen_placement.moc"
