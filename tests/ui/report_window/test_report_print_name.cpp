// The printed report's name while an edit is unsaved: the window's title carries the editors'
// mark then, and the printout is named by the title without it ("Вычисления"). Printed through
// the print dialog to a PDF file, whose title pdfinfo reads back.

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "report_window/Unit2.h"
#include "support/modal_watch.h"
#include "support/print_test_support.h"
#include "support/ui_test_support.h"

using namespace vectors::test;

class TestReportPrintName : public QObject {
    Q_OBJECT

private slots:
    void printedWithoutTheMark_data() {
        QTest::addColumn<bool>("edited");
        QTest::newRow("not edited") << false;
        QTest::newRow("edited, unsaved") << true;
    }
    void printedWithoutTheMark() {
        QFETCH(bool, edited);
        vectors::ui::TForm2 form;
        auto* memo = control<QPlainTextEdit>(&form, "Memo1");
        QTemporaryDir here;
        const QString path = here.filePath("report.pdf");
        QString shownTitle;
        QVERIFY(withModal(
            [&] {
                form.showReport({"a = (3;1)", "Результат: {(4;4)}"});
            },
            [&](QWidget* window) {
                QVERIFY(activate(window));
                memo->setFocus();
                if (edited) {
                    typeText("x");
                }
                shownTitle = window->windowHandle()->title();
                printThroughDialog(
                    [&] { QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier); }, &form, path,
                    true);
            }));
        QCOMPARE(shownTitle, QString(edited ? "Вычисления*" : "Вычисления"));
        const QString info = toolOutput("pdfinfo", {path});
        QVERIFY2(info.contains(QRegularExpression("^Title: +Вычисления$",
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }
};

QTEST_MAIN(TestReportPrintName)
#include "test_report_print_name.moc"
