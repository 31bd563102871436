// The program's windows as start-up leaves them: the main window alone is made; every other
// window is made on the first request for it, once, hidden until it shows itself, in the forms'
// face, and works on its first opening as if it had been there from the start.

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "support/modal_watch.h"
#include "support/ui_test_support.h"

#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "startup/application.h"
#include "startup/program_windows.h"

using vectors::test::control;
using vectors::test::fillFields;
using vectors::test::showPageOf;
using vectors::test::withModal;
using vectors::ui::ProgramWindows;
using vectors::ui::TForm2;
using vectors::ui::TForm3;

namespace {

// The windows made besides the main window, its own or not: the forms and dialogs, not the
// tooltips and menus.
QWidgetList windowsBeside(const QWidget* main) {
    QWidgetList found;
    for (QWidget* widget : QApplication::allWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget != main && (type == Qt::Window || type == Qt::Dialog)) {
            found << widget;
        }
    }
    return found;
}

} // namespace

class TestProgramWindows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramWindows> windows;

    QWidget* form1() const { return &windows->form1(); }

    // The plane page's sum of (7;1) and (1;3), calculated: "(8;4)".
    void calculatePlaneSum() {
        QPushButton* calculate = control<QPushButton>(form1(), "Button3");
        showPageOf(form1(), calculate);
        fillFields(form1(), {"Edit13", "7", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(form1(), "Edit12")->text(), QString("(8;4)"));
    }

private slots:
    void init() {
        windows = vectors::test::shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(form1()));
    }
    void cleanup() { windows.reset(); }

    // Start-up shows the main window and makes no other; the plot centre is not set before the
    // plot window's frame sets it. Ending the program then keeps nothing and makes nothing.
    void startUpMakesTheMainWindowAlone() {
        QCOMPARE(windowsBeside(form1()), QWidgetList{});
        QCOMPARE(windows->values().plotCenter, 0.0);
        QCOMPARE(windows->keepUnsavedReport(), 0);
        QCOMPARE(windowsBeside(form1()), QWidgetList{});
    }

    // The main window's button that asks for the window, on the plane page after a sum: the
    // window opens modally over the main window, made by that request and by no other, and the
    // next request opens the same window.
    void madeOnTheFirstRequest_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("title");
        QTest::newRow("report") << "Button4" << "TForm2" << "Вычисления[*]";
        QTest::newRow("plot") << "Button5" << "TForm3" << "Построение вектора";
    }
    void madeOnTheFirstRequest() {
        QFETCH(QString, button);
        QFETCH(QString, windowName);
        QFETCH(QString, title);
        calculatePlaneSum();
        QCOMPARE(windowsBeside(form1()), QWidgetList{});
        const QFont desktop = QGuiApplication::font();

        QPointer<QWidget> first;
        QPushButton* request = control<QPushButton>(form1(), button);
        QVERIFY(withModal([&] { QTest::mouseClick(request, Qt::LeftButton); },
                          [&](QWidget* modal) { first = modal; }));
        QVERIFY(first);
        QCOMPARE(first->objectName(), windowName);
        QCOMPARE(first->windowTitle(), title);
        QCOMPARE(first->parentWidget(), form1());
        QCOMPARE(windowsBeside(form1()), QWidgetList{first.data()});
        // Made in the forms' face, the desktop's face the application's again afterwards.
        QCOMPARE(first->font().pointSize(), 8);
        QCOMPARE(QGuiApplication::font(), desktop);

        QPointer<QWidget> second;
        QVERIFY(withModal([&] { QTest::mouseClick(request, Qt::LeftButton); },
                          [&](QWidget* modal) { second = modal; }));
        QCOMPARE(second.data(), first.data());
        QCOMPARE(windowsBeside(form1()), QWidgetList{first.data()});
    }

    // The plot window made by «Построить вектор» draws its frame, and so sets the plot centre,
    // before the scale is taken from it: (200 − 10) / 8 for the sum (8;4).
    void firstPlotTakesTheScaleFromTheFrame() {
        calculatePlaneSum();
        QImage shown;
        QVERIFY(withModal(
            [&] { QTest::mouseClick(control<QPushButton>(form1(), "Button5"), Qt::LeftButton); },
            [&](QWidget* modal) {
                QTest::mouseClick(control<QPushButton>(modal, "Button3"), Qt::LeftButton);
                shown = static_cast<TForm3*>(modal)->picture();
            }));
        QCOMPARE(windows->values().plotCenter, 200.0);
        QCOMPARE(windows->values().plotScale, 23.75);
        // The same picture as a plot window made before the calculation draws.
        vectors::SharedValues values = windows->values();
        values.plotCenter = 0;
        values.plotScale = 0;
        TForm3 madeFirst(values);
        QVERIFY(withModal([&] { madeFirst.buildVector(); }, [&](QWidget*) {
            QTest::mouseClick(control<QPushButton>(&madeFirst, "Button3"), Qt::LeftButton);
        }));
        QCOMPARE(shown, madeFirst.picture());
    }

    // The accessors make the windows for those who reach them before any request.
    void accessorsMakeTheWindows() {
        TForm2& report = windows->form2();
        TForm3& plot = windows->form3();
        QCOMPARE(&windows->form2(), &report);
        QCOMPARE(&windows->form3(), &plot);
        QVERIFY(!report.isVisible());
        QVERIFY(!plot.isVisible());
        QCOMPARE(windows->values().plotCenter, 200.0);
        QCOMPARE(windowsBeside(form1()).size(), 2);
    }
};

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestProgramWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_windows.moc"
