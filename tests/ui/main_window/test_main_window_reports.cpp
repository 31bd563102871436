// The main window with the calculations and plot windows beside it, created in the order of
// start-up: the report buttons show the selected operation's worked calculation over the
// shared values, and after a failed calculation they say so. (The plot button's way to the plot
// window is tested with that window.)

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "main_window/Unit1.h"
#include "pages/page_description.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using vectors::Operation;
using vectors::SharedValues;
using namespace vectors::test;

class TestUnit1Windows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void spaceReportOfTheSelectedOperation();
    void planeReportOfTheSelectedOperation();
    void measuresReportOfTheSelectedOperation();
    void reportSaysTheLastCalculationFailed_data();
    void reportSaysTheLastCalculationFailed();

private:
    template <typename T> T* child(const char* name) {
        return vectors::test::control<T>(&windows->form1(), name);
    }
    void select(const char* radio, int page);
    void fill(const QStringList& fieldsAndTexts) {
        vectors::test::fillFields(&windows->form1(), fieldsAndTexts);
    }
    // Presses a button and returns the memo of the calculations window it opens.
    QString reportShownBy(const char* button);
    // Presses a Calculate button and closes the box it may open; whether one opened.
    bool calculateWith(const QString& button);

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
};

void TestUnit1Windows::init() {
    windows = vectors::test::shownProgramWindows();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    QVERIFY(!windows->form2().isVisible());
    QVERIFY(!windows->form3().isVisible());
}

void TestUnit1Windows::cleanup() {
    windows.reset();
}

void TestUnit1Windows::select(const char* radio, int page) {
    child<QTabWidget>("PageControl1")->setCurrentIndex(page);
    auto* button = child<QRadioButton>(radio);
    vectors::test::clickRadio(button);
    QVERIFY(button->isChecked());
}

QString TestUnit1Windows::reportShownBy(const char* button) {
    QString memo = "<no window>";
    withModal([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
              [&](QWidget* modal) {
                  if (modal == &windows->form2()) {
                      memo = windows->form2().findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                  }
              });
    return memo;
}

void TestUnit1Windows::spaceReportOfTheSelectedOperation() {
    select("RadioButton1", 0);
    fill({"Edit1", "1", "Edit2", "2", "Edit3", "3", "Edit4", "4", "Edit5", "5", "Edit6", "6"});
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("Edit9")->text(), QStringLiteral("(5;7;9)"));
    // The report follows the operation selected now, over the values the sum stored.
    select("RadioButton2", 0);
    child<QLineEdit>("Edit9")->setText("edited");
    QCOMPARE(reportShownBy("Button2"),
             joined(vectors::buildReport(vectors::Page::Space, Operation::Difference,
                                         windows->values(), "edited")));
}

void TestUnit1Windows::planeReportOfTheSelectedOperation() {
    select("RadioButton12", 1);
    fill({"Edit13", "3", "Edit14", "4"});
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("Edit12")->text(), QStringLiteral("5"));
    QCOMPARE(reportShownBy("Button4"),
             joined(vectors::buildReport(vectors::Page::Plane, Operation::Length, windows->values(),
                                         "5")));
}

void TestUnit1Windows::measuresReportOfTheSelectedOperation() {
    select("RadioButton17", 2);
    fill({"Edit25", "1", "Edit26", "2", "Edit27", "3", "Edit28", "4", "Edit29", "0", "Edit30",
          "-1"});
    QTest::mouseClick(child<QPushButton>("Button7"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>("Edit36")->text(), QStringLiteral("(3;-2;-4)"));
    QCOMPARE(reportShownBy("Button8"),
             joined(vectors::buildReport(vectors::Page::Measures, Operation::VectorByPoints,
                                         windows->values(), "(3;-2;-4)")));
    // The report follows the operation selected now: the triangle of the points stored so far.
    select("RadioButton19", 2);
    QCOMPARE(reportShownBy("Button8"),
             joined(vectors::buildReport(vectors::Page::Measures, Operation::TriangleArea,
                                         windows->values(), "(3;-2;-4)")));
}

bool TestUnit1Windows::calculateWith(const QString& button) {
    return withModal(
        [&] { QTest::mouseClick(child<QPushButton>(qPrintable(button)), Qt::LeftButton); },
        [](QWidget*) {}, 2000);
}

// Each page's calculation pressed as a student would: fine, failing, with a field empty, fine
// again. After a failure, on that page only, the conclusions begin with the warning, until a
// calculation on the page succeeds; an empty field stores nothing and changes nothing.
void TestUnit1Windows::reportSaysTheLastCalculationFailed_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fine");    // fields and texts of a calculation with a result
    QTest::addColumn<QStringList>("failing"); // then these changed: the calculation fails
    QTest::addColumn<QString>("emptied");     // then this field emptied
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("otherReport"); // of the other page
    const QStringList space = {"Edit1", "1", "Edit2", "2", "Edit3", "3",
                               "Edit4", "4", "Edit5", "5", "Edit6", "6"};
    const QStringList plane = {"Edit13", "3", "Edit14", "4", "Edit15", "1", "Edit16", "2"};
    QTest::newRow("space Sum, b.y not a number")
        << 0 << "RadioButton1" << space << QStringList{"Edit5", "x"} << "Edit6"
        << "Button1"
        << "Button2"
        << "Button4";
    QTest::newRow("space VectorProduct, r.z too large")
        << 0 << "RadioButton5" << space << QStringList{"Edit1", "1E200", "Edit5", "1E200"}
        << "Edit1"
        << "Button1"
        << "Button2"
        << "Button4";
    QTest::newRow("plane Sum, a.x too large")
        << 1 << "RadioButton7" << plane << QStringList{"Edit13", "1E400"} << "Edit16"
        << "Button3"
        << "Button4"
        << "Button2";
    QTest::newRow("plane ScalarProduct, angle not a whole number")
        << 1 << "RadioButton10" << (plane + QStringList{"Edit18", "30"})
        << QStringList{"Edit18", "30,5"} << "Edit18"
        << "Button3"
        << "Button4"
        << "Button2";
    QTest::newRow("measures VectorByPoints, A.x not a number")
        << 2 << "RadioButton17" << QStringList{"Edit25", "1", "Edit26", "2", "Edit27", "3",
                                               "Edit28", "4", "Edit29", "0", "Edit30", "-1"}
        << QStringList{"Edit25", "x"} << "Edit30"
        << "Button7"
        << "Button8"
        << "Button2";
}

void TestUnit1Windows::reportSaysTheLastCalculationFailed() {
    QFETCH(int, page);
    QFETCH(QString, radio);
    QFETCH(QStringList, fine);
    QFETCH(QStringList, failing);
    QFETCH(QString, emptied);
    QFETCH(QString, calculate);
    QFETCH(QString, report);
    QFETCH(QString, otherReport);
    const QString warning = QStringLiteral("Последнее вычисление на этой странице не удалось: "
                                           "числа выше и выводы ниже могут относиться к разным "
                                           "вычислениям.");
    // The line after the heading of the conclusions, which the report must have.
    const auto afterHeading = [this](const QString& button) {
        const QStringList lines = reportShownBy(qPrintable(button)).split(u'\n');
        const qsizetype heading = lines.indexOf(QStringLiteral("Выводы:"));
        return heading >= 0 && heading + 1 < lines.size() ? lines[heading + 1]
                                                          : QStringLiteral("<no conclusions>");
    };
    select(qPrintable(radio), page);
    fill(fine);
    QVERIFY(!calculateWith(calculate));
    QVERIFY(afterHeading(report) != warning);

    fill(failing);
    QVERIFY(calculateWith(calculate));
    QCOMPARE(afterHeading(report), warning);
    QVERIFY(afterHeading(otherReport) != warning);

    fill({emptied, ""});
    QVERIFY(calculateWith(calculate)); // "Недостаточно данных!"
    QCOMPARE(afterHeading(report), warning);

    fill(fine);
    QVERIFY(!calculateWith(calculate));
    QVERIFY(afterHeading(report) != warning);
    fill({emptied, ""});
    QVERIFY(calculateWith(calculate));
    QVERIFY(afterHeading(report) != warning);
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestUnit1Windows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window_reports.moc"
