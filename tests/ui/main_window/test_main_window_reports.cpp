// The main window with the calculations and plot windows beside it, created in the order of
// start-up: the report buttons show the selected operation's worked calculation over the
// shared values. (The plot button's way to the plot window is tested with that window.)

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

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestUnit1Windows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window_reports.moc"
