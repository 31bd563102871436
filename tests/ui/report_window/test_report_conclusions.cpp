// The conclusions leave the calculations window with the rest of the report: a calculation in
// the main window, «Показать вычисления», and in the window the memo shows the lines the report
// always had and the conclusions after them; a scroll bar shows that there is more where they
// do not fit. The saved file holds the old lines' bytes unchanged and then the conclusions,
// every line ended by CR LF; the printed PDF and the copied text hold the same lines in the
// same order.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "conclusions/conclusions.h"
#include "main_window/Unit1.h"
#include "report_window/Unit2.h"
#include "startup/application.h"
#include "support/file_dialog_typing.h"
#include "support/modal_watch.h"
#include "support/print_test_support.h"
#include "support/ui_test_support.h"

using vectors::Operation;
using vectors::Page;
using vectors::ReportLines;
using namespace vectors::test;

namespace {

QStringList qtLines(const ReportLines& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << QString::fromStdString(line);
    }
    return texts;
}

// The file's bytes for the lines: UTF-8, every line ended by CR LF.
QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

} // namespace

class TestReportConclusions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void conclusionsShownSavedPrintedAndCopied_data();
    void conclusionsShownSavedPrintedAndCopied();

private:
    template <typename T> T* child(const QString& name) const {
        return control<T>(&windows->form1(), name);
    }
    void press(const QString& button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    QPlainTextEdit* memo() const { return control<QPlainTextEdit>(&windows->form2(), "Memo1"); }

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
};

void TestReportConclusions::init() {
    windows = shownProgramWindows();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
}

void TestReportConclusions::cleanup() {
    windows.reset();
}

void TestReportConclusions::conclusionsShownSavedPrintedAndCopied_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("failing"); // a field and its text for a failed calculation after
    QTest::addColumn<QStringList>("old"); // the lines the report always had
    QTest::addColumn<QString>("fact");    // one line of the conclusions, as the report says it
    QTest::addColumn<bool>("taller");     // than the memo
    QTest::newRow("plane vector (1;1)×(3;0) at 45°: the angle disagrees, more than the memo holds")
        << int(Page::Plane) << "RadioButton11"
        << QStringList{"Edit13", "1", "Edit14", "1", "Edit15", "3", "Edit16", "0", "Edit18", "45"}
        << QString()
        << QStringList{"Векторным произведением векторов а и b является число равное "
                       "{(sqrt((1*1+1*1))*(sqrt((3*3+0*0))*sin45)}",
                       "Результат вычислений - число с={3}", "SQRT - квадратный корень"}
        << "Ориентированная площадь (z-координата вектора a×b) a.x·b.y - a.y·b.x = 1·0 - 1·3 = -3."
        << true;
    QTest::newRow("space mixed (1;2;3),(4;5;6),(7;8;9): coplanar")
        << int(Page::Space) << "RadioButton6"
        << QStringList{"Edit1", "1", "Edit2", "2", "Edit3",  "3", "Edit4",  "4", "Edit5", "5",
                       "Edit6", "6", "Edit7", "7", "Edit10", "8", "Edit11", "9"}
        << QString()
        << QStringList{"Смешанным произведением векторов а и b является число "
                       "равное1*(5*9-8*6)-4*(2*9-8*3)+7*(2*6-5*3)",
                       "Результат вычислений - число с={0}"}
        << "(a, b, c) = 0: векторы a, b, c компланарны." << false;
    QTest::newRow("plane sum (3;1)+(1;3), then one failing on 1E999: the warning first")
        << int(Page::Plane) << "RadioButton7"
        << QStringList{"Edit13", "3", "Edit14", "1", "Edit15", "1", "Edit16", "3"} << "Edit13=1E999"
        << QStringList{"Суммой векторов а и b является вектор а+b={3+1;1+3}",
                       "Результат вычислений - вектор a+b={(4;4)}"}
        << QString::fromUtf8(vectors::failedCalculationSentence.data(),
                             qsizetype(vectors::failedCalculationSentence.size()))
        << false;
}

void TestReportConclusions::conclusionsShownSavedPrintedAndCopied() {
    QFETCH(int, page);
    QFETCH(QString, radio);
    QFETCH(QStringList, fields);
    QFETCH(QString, failing);
    QFETCH(QStringList, old);
    QFETCH(QString, fact);
    QFETCH(bool, taller);
    const bool space = Page(page) == Page::Space;
    child<QTabWidget>("PageControl1")->setCurrentIndex(space ? 0 : 1);
    clickRadio(child<QRadioButton>(radio));
    fillFields(&windows->form1(), fields);
    press(space ? "Button1" : "Button3");
    if (!failing.isEmpty()) {
        fillFields(&windows->form1(), failing.split(u'='));
        QVERIFY(expectMessageBox([&] { press(space ? "Button1" : "Button3"); }).seen);
    }

    // The conclusions the core draws from the stored values, under their heading.
    const Operation operation = windows->form1().selectedOperation(Page(page));
    const QStringList block = qtLines(vectors::conclusionsBlock(
        vectors::conclusionsFor(Page(page), operation, windows->values()), !failing.isEmpty()));
    QCOMPARE(block.value(0), QStringLiteral("Выводы:"));
    QVERIFY2(block.contains(fact), qPrintable(block.join(u'\n')));
    const QStringList all = old + block;

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath("report.pdf");
    const QString name = QStringLiteral("report.txt");
    bool shown = withModal(
        [&] { press(space ? "Button2" : "Button4"); },
        [&](QWidget* modal) {
            QCOMPARE(modal, &windows->form2());
            QVERIFY(activate(modal));
            QCOMPARE(memo()->toPlainText(), all.join(u'\n'));

            // What does not fit is a scroll away, and the scroll bar says so.
            QScrollBar* bar = memo()->verticalScrollBar();
            QCOMPARE(bar->isVisible(), taller);
            memo()->setFocus();
            memo()->moveCursor(QTextCursor::End);
            memo()->ensureCursorVisible();
            QVERIFY(memo()->viewport()->rect().contains(memo()->cursorRect()));
            QCOMPARE(bar->value() > 0, taller);

            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            printThroughDialog([&] { QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier); },
                               modal, pdf, true);
            QVERIFY(withModal(
                [&] { QTest::mouseClick(control<QPushButton>(modal, "Button1"), Qt::LeftButton); },
                [&](QWidget* dialog) { enterName(dialog, folder.path(), name); }));
        });
    QVERIFY(shown);

    // Saved: the old lines' bytes as they always were, then the conclusions, CR LF each.
    const QByteArray saved = readAll(folder.filePath(name));
    QVERIFY2(saved.startsWith(crlfLines(old)), saved.constData());
    QCOMPARE(saved, crlfLines(all));

    // Copied: the memo's whole text.
    QCOMPARE(clipboard->text(), all.join(u'\n'));

    // Printed: the same characters in the same order, the page number at the foot.
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList printed = pages.first().trimmed().split(u'\n');
    QCOMPARE(printed.takeLast(), QStringLiteral("1"));
    QCOMPARE(withoutBlanks(printed.join(u'\n')), withoutBlanks(all.join(u'\n')));
    // The old lines first: the conclusions come after the last of them.
    const QString flat = withoutBlanks(printed.join(QString()));
    QVERIFY(flat.startsWith(withoutBlanks(old.join(QString()))));
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestReportConclusions test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_report_conclusions.moc"
