// The main window with the calculations and plot windows beside it, created in the order of
// start-up: the report buttons show the selected operation's worked calculation over the
// shared values, and the plot button opens the plot or shows its failure.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "modal_watch.h"
#include "plane_report.h"
#include "space_report.h"

using vectors::Operation;
using vectors::SharedValues;
using vectors::test::expectMessageBox;
using vectors::test::withModal;
using vectors::ui::TForm1;
using vectors::ui::TForm2;
using vectors::ui::TForm3;

namespace {

// Puts one line feed between lines and none after the last, the same form in which toPlainText()
// returns a memo's paragraphs, so the two can be compared directly.
QString joined(const vectors::ReportLines& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << QString::fromStdString(line);
    }
    return texts.join('\n');
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so the tests share no windows or
// stored values and can run in any order.
class TestUnit1Windows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void spaceReportOfTheSelectedOperation();
    void planeReportOfTheSelectedOperation();
    void plotBeforeAnyCalculationFails();
    void plotAfterAPlaneSum();

private:
    template <typename T> T* child(const char* name) {
        // The search is recursive, so controls on a tab page that is not current are found too.
        // Both type and object name must match.
        T* found = form1->findChild<T*>(name);
        if (!found) {
            // QVERIFY can't be used in a function that returns a value; a missing control
            // therefore ends the whole run here instead of giving the caller a null pointer.
            qFatal("no control %s", name);
        }
        return found;
    }
    void select(const char* radio, int page);
    void fill(const QStringList& fieldsAndTexts);
    // Presses a button and returns the memo of the calculations window it opens.
    QString reportShownBy(const char* button);

    // Declared before form1, so that even without cleanup() the values are destroyed after the
    // windows that were built on them.
    std::unique_ptr<SharedValues> values;
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
};

void TestUnit1Windows::init() {
    values = std::make_unique<SharedValues>();
    form1 = std::make_unique<TForm1>(*values);
    form2 = new TForm2(form1.get());
    form3 = new TForm3(*values, form1.get());
    // Comes after all three windows exist and before any button is pressed: the report and plot
    // buttons open these two.
    form1->setOtherWindows(form2, form3);
    form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    QVERIFY(!form2->isVisible());
    QVERIFY(!form3->isVisible());
}

void TestUnit1Windows::cleanup() {
    // The windows have to go before the values they were constructed with.
    form1.reset(); // and the two windows it owns
    values.reset();
}

void TestUnit1Windows::select(const char* radio, int page) {
    child<QTabWidget>("PageControl1")->setCurrentIndex(page);
    auto* button = child<QRadioButton>(radio);
    // A radio button reacts only inside its style's click area, which can be narrower than the
    // widget; a point 6 pixels from the left falls on the indicator, while the centre might miss.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
}

void TestUnit1Windows::fill(const QStringList& fieldsAndTexts) {
    // Takes the list as name, text, name, text; twelve strings fill six fields. A last name
    // without a text is skipped.
    for (qsizetype i = 0; i + 1 < fieldsAndTexts.size(); i += 2) {
        child<QLineEdit>(qPrintable(fieldsAndTexts[i]))->setText(fieldsAndTexts[i + 1]);
    }
}

QString TestUnit1Windows::reportShownBy(const char* button) {
    // Stays as the result if no window opens or a different one does, so the caller's comparison
    // fails with a readable text.
    QString memo = "<no window>";
    withModal([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
              [&](QWidget* modal) {
                  if (modal == form2) {
                      memo = form2->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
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
    // A text no calculation gives shows that the report quotes the result field as it stands,
    // instead of working the result out again.
    child<QLineEdit>("Edit9")->setText("edited");
    QCOMPARE(reportShownBy("Button2"),
             joined(vectors::buildSpaceReport(Operation::Difference, *values, "edited")));
}

void TestUnit1Windows::planeReportOfTheSelectedOperation() {
    select("RadioButton12", 1);
    fill({"Edit13", "3", "Edit14", "4"});
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    // The length of (3;4): the root of 9 + 16 is 5.
    QCOMPARE(child<QLineEdit>("Edit12")->text(), QStringLiteral("5"));
    QCOMPARE(reportShownBy("Button4"),
             joined(vectors::buildPlaneReport(Operation::Length, *values, "5")));
}

void TestUnit1Windows::plotBeforeAnyCalculationFails() {
    const auto box =
        expectMessageBox([&] { QTest::mouseClick(child<QPushButton>("Button5"), Qt::LeftButton); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(!form3->isVisible());
}

void TestUnit1Windows::plotAfterAPlaneSum() {
    // No operation is selected, so the form's starting choice applies: (3;1) + (1;3) = (4;4).
    fill({"Edit13", "3", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    QWidget* shown = nullptr;
    withModal([&] { QTest::mouseClick(child<QPushButton>("Button5"), Qt::LeftButton); },
              [&](QWidget* modal) { shown = modal; });
    QCOMPARE(shown, form3);
    // The plot was open inside withModal; by now it must be hidden again, though form1 still owns
    // it.
    QVERIFY(!form3->isVisible());
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestUnit1Windows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_unit1_windows.moc"
