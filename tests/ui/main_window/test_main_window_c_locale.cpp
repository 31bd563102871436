// The main window under C.UTF-8, where the decimal mark is the period: what the keys type and
// what the calculation reads and writes follow it.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "main_window/Unit1.h"
#include "number_text/number_text.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using namespace vectors::test;
using vectors::ui::TForm1;

// Drives the main window through key presses, clicks and direct text changes, then checks the
// field texts, the result and the message boxes. QtTest runs init before each test, or each data
// row, and cleanup after it, so each starts from newly shown windows with the focus in Edit13.
// Tests that type rely on that focus, while those that set the text directly go past the key
// handling and reach the calculation with text the keys would not leave.
class TestUnit1CLocale : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void separatorIsThePeriod();
    void typedMarks_data();
    void typedMarks();
    void typedPeriodCalculates();
    void commaTextIsNotANumber();
    void overflowNamesTheLargestWithThePeriod();

private:
    QLineEdit* edit(const char* name) { return form->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(name); }

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    TForm1* form = nullptr; // the main window of `windows`
};

void TestUnit1CLocale::init() {
    windows = vectors::test::shownProgramWindows();
    form = &windows->form1();
    QVERIFY(vectors::test::activate(form));
    QTest::mouseClick(edit("Edit13"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit("Edit13"));
}

// The pointer is cleared first because the window it points to belongs to the set that reset
// destroys.
void TestUnit1CLocale::cleanup() {
    form = nullptr;
    windows.reset();
}

// Checks the system locale apart from the program's own separator, so a run under a comma locale
// fails here by name.
void TestUnit1CLocale::separatorIsThePeriod() {
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("."));
    QCOMPARE(vectors::decimalSeparator(), '.');
}

void TestUnit1CLocale::typedMarks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << "1.5"
                         << "1.5";
    QTest::newRow("1,5 gives the period") << "1,5"
                                          << "1.5";
    // The first mark stays and the later period and comma are dropped while their digits are kept:
    // 1.5.2,3 becomes 1.523.
    QTest::newRow("second mark discarded") << "1.5.2,3"
                                           << "1.523";
    QTest::newRow("-.5") << "-.5"
                         << "-.5";
}

void TestUnit1CLocale::typedMarks() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QTest::keyClicks(focused, typed);
    QCOMPARE(edit("Edit13")->text(), text);
}

void TestUnit1CLocale::typedPeriodCalculates() {
    // Return moves the focus on after each number, so the four land in turn as a = (1.5; 2) and b
    // = (.25; -4), and the last Return reaches Button3. The sum is 1.5 + 0.25 = 1.75 and 2 - 4 =
    // -2.
    for (const char* number : {"1.5", "2", ".25", "-4"}) {
        QTest::keyClicks(focused, number);
        QTest::keyClick(focused, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), button("Button3"));
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(edit("Edit12")->text(), QStringLiteral("(1.75;-2)"));
}

void TestUnit1CLocale::commaTextIsNotANumber() {
    // Only a paste brings a comma into a field here.
    edit("Edit13")->setText("1,5");
    edit("Edit14")->setText("2");
    edit("Edit15")->setText("3");
    edit("Edit16")->setText("4");
    const auto box =
        expectMessageBox([&] { QTest::mouseClick(button("Button3"), Qt::LeftButton); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Поле «Вектор a, координата x»: «1,5» — не число.\n"
                                      "'1,5' is not a valid floating point value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // A failed calculation must leave no result behind.
    QVERIFY(edit("Edit12")->text().isEmpty());
}

void TestUnit1CLocale::overflowNamesTheLargestWithThePeriod() {
    // Each operand fits in a double, but their sum, 2E308, exceeds the largest, about 1.798E308,
    // so it is the result that fails and not the reading of a field.
    edit("Edit13")->setText("1E308");
    edit("Edit14")->setText("0");
    edit("Edit15")->setText("1E308");
    edit("Edit16")->setText("0");
    const auto box =
        expectMessageBox([&] { QTest::mouseClick(button("Button3"), Qt::LeftButton); });
    QCOMPARE(box.text, QStringLiteral("Результат (координата x) слишком велик: по модулю больше "
                                      "наибольшего числа, которое хранит программа "
                                      "(1.79769313486232E308).\nFloating point overflow."));
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestUnit1CLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window_c_locale.moc"
