// The worked calculation leaves the calculations window: the memo's context menu, its standard
// entries kept, copies the whole report as plain text and prints it; Ctrl+Shift+C and Ctrl+P do
// the same from the keyboard, and the memo's own Ctrl+C still copies the selection. Printing
// goes to a PDF file here, read back with pdftotext and pdfinfo; the PDF file is saved as the
// report is, so that a full disk or a device in its place keeps what was there, and a printer
// that fails is named.

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

#include "pages/page_description.h"
#include "report_window/Unit2.h"
#include "support/context_menu.h"
#include "support/modal_watch.h"
#include "support/print_test_support.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using vectors::Operation;
using vectors::ReportLines;
using vectors::SharedValues;
using namespace vectors::test;
using vectors::ui::TForm2;

namespace {

const QString copyReportEntry = QStringLiteral("Копировать весь отчёт");
const QString printEntry = QStringLiteral("Печать…");

// Reports with long lines: numbers of 15 digits with an exponent, which the page breaks inside.
ReportLines mixedProductReport() {
    SharedValues values;
    values.a = {1.23456789012345e+300, -2.5, 3};
    values.b = {4, 5.5e-200, -6};
    values.c = {7.25, 8, 9.87654321098765e+299};
    return vectors::buildReport(vectors::Page::Space, Operation::MixedProduct, values,
                                "-1,23456789012345E+300");
}

ReportLines planeScalarReport() {
    SharedValues values;
    values.a = {3, 4, 0};
    values.b = {-1.5, 2, 0};
    values.angle = 60;
    return vectors::buildReport(vectors::Page::Plane, Operation::ScalarProduct, values, "12,5");
}

// More lines than a page holds.
ReportLines manyLines() {
    ReportLines lines;
    for (int i = 1; i <= 150; ++i) {
        lines.push_back("строка " + std::to_string(i) + " из 150");
    }
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(ReportLines)

class TestReportMenu : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    TForm2* form = nullptr;

    QPlainTextEdit* memo() const { return control<QPlainTextEdit>(form, "Memo1"); }

    // Shows the lines in the calculations window and lets `inside` work in it.
    bool showing(const ReportLines& lines, const std::function<void(QWidget*)>& inside) {
        return withModal([&] { form->showReport(lines); },
                         [&](QWidget* modal) {
                             QVERIFY(activate(modal));
                             inside(modal);
                         });
    }

    // Opens the memo's context menu with a right click into its text and clicks the entry.
    void pick(const QString& entry) {
        QVERIFY(withContextMenu(memo()->viewport(), QPoint(40, 20),
                                [&](QMenu* menu) { clickEntry(menu, entry); }));
    }

    // Selects the first `length` characters of the memo, as a drag would.
    void selectStart(int length) {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(length, QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }

private slots:
    void init() {
        windows = shownProgramWindows();
        form = &windows->form2();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }
    void cleanup() { windows.reset(); }

    void standardEntriesKeptAndTwoAdded() {
        QStringList seen;
        QStringList standard;
        QVERIFY(showing({"a = (3;1)"}, [&](QWidget*) {
            selectStart(1);
            const std::unique_ptr<QMenu> own(memo()->createStandardContextMenu());
            standard = entries(own.get());
            QVERIFY(withContextMenu(memo()->viewport(), QPoint(40, 20),
                                    [&](QMenu* menu) { seen = entries(menu); }));
        }));
        QVERIFY(standard.size() >= 5);
        QCOMPARE(seen, (standard + QStringList{"—", copyReportEntry + "\tCtrl+Shift+C",
                                               printEntry + "\tCtrl+P"}));
    }

    // The whole text, the user's own line included, whatever is selected.
    void copyTakesTheWholeReport_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu entry") << true;
        QTest::newRow("Ctrl+Shift+C") << false;
    }
    void copyTakesTheWholeReport() {
        QFETCH(bool, byMenu);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("before");
        QCOMPARE(clipboard->text(), QString("before")); // the platform has a clipboard
        const ReportLines lines = mixedProductReport();
        QVERIFY(showing(lines, [&](QWidget*) {
            memo()->setFocus();
            memo()->moveCursor(QTextCursor::End);
            QTest::keyClick(focused, Qt::Key_Return);
            typeText("мой текст");
            selectStart(3);
            if (byMenu) {
                pick(copyReportEntry);
            } else {
                QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            }
        }));
        QCOMPARE(clipboard->text(), joined(lines) + "\nмой текст");
        QCOMPARE(clipboard->mimeData()->formats(), QStringList{"text/plain"});
    }

    // The memo's own Ctrl+C is left as it was: it copies the selection.
    void ctrlCStillCopiesTheSelection() {
        QGuiApplication::clipboard()->setText("before");
        QVERIFY(showing({"a = (3;1)", "b"}, [&](QWidget*) {
            memo()->setFocus();
            selectStart(5);
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        }));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a = ("));
    }

    // Every line of the memo is on the printed pages, in order, and nothing else is but the
    // page numbers at the foot of each page. The printout breaks lines where the page ends, so
    // the texts are compared without blanks.
    void printedPdfHoldsEveryLine_data() {
        QTest::addColumn<ReportLines>("lines");
        QTest::addColumn<bool>("overPages");
        QTest::newRow("mixed product, long numbers") << mixedProductReport() << false;
        QTest::newRow("plane scalar product with its note") << planeScalarReport() << false;
        QTest::newRow("150 lines over pages") << manyLines() << true;
    }
    void printedPdfHoldsEveryLine() {
        QFETCH(ReportLines, lines);
        QFETCH(bool, overPages);
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        auto printer = pdfPrinter(path);
        QVERIFY(showing(lines, [&](QWidget*) { form->printReport(*printer); }));
        const QStringList pages = pdfPages(path);
        QVERIFY2(!pages.value(0).startsWith(u'<'), qPrintable(pages.value(0)));
        QCOMPARE(pages.size() > 1, overPages);
        QString text;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            QStringList pageLines = pages[i].trimmed().split(u'\n');
            QCOMPARE(pageLines.takeLast(), QString::number(i + 1));
            text += pageLines.join(u'\n');
        }
        QCOMPARE(withoutBlanks(text), withoutBlanks(joined(lines)));
    }

    // A PDF that cannot be saved is reported as a report that cannot: the same messages, and
    // the old file, if any, stays as it was.
    void pdfFailuresKeepWhatWasThere_data() {
        QTest::addColumn<QString>("where"); // "full" for a full disk, else the path
        QTest::addColumn<int>("error");     // 0 for a refused target
        QTest::newRow("missing folder → ENOENT") << QString("missing/report.pdf") << ENOENT;
        QTest::newRow("full disk → ENOSPC, the old PDF whole") << QString("full") << ENOSPC;
        QTest::newRow("/dev/full → refused, not written") << QString("/dev/full") << 0;
    }
    void pdfFailuresKeepWhatWasThere() {
        QFETCH(QString, where);
        QFETCH(int, error);
        QTemporaryDir folder;
        std::unique_ptr<TmpfsMount> disk;
        QString path = where.startsWith('/') ? where : folder.filePath(where);
        const QByteArray old = "%PDF-1.4 the old PDF";
        if (where == "full") {
            disk = std::make_unique<TmpfsMount>(folder.filePath("disk"), "size=64k");
            QCOMPARE(disk->problem(), QString());
            path = disk->path() + "/report.pdf";
            QVERIFY(writeAll(path, old));
            QVERIFY(fillUp(disk->path()));
        }
        struct stat before {};
        QVERIFY(where != "/dev/full" || ::stat("/dev/full", &before) == 0);
        auto printer = pdfPrinter(path);
        QString message;
        QVERIFY(showing(manyLines(), [&](QWidget*) {
            message = printFailureMessage([&] { form->printReport(*printer); });
        }));
        const QString expected =
            QString::fromStdString(error == ENOSPC ? writeFailureText(error)
                                   : error != 0    ? createFailureText(path, error)
                                                   : createFailureText(path, "Not a regular file"));
        QCOMPARE(message, expected);
        if (where == "full") {
            QCOMPARE(readAll(path), old);
            QCOMPARE(QDir(disk->path())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     (QStringList{"filler", "report.pdf"}));
        }
        if (where == "/dev/full") {
            struct stat after {};
            QVERIFY(::stat("/dev/full", &after) == 0);
            QVERIFY(S_ISCHR(after.st_mode));
            QCOMPARE(after.st_rdev, before.st_rdev);
        }
    }

    // The PDF has the pages the dialog chose: their size and orientation.
    void pdfHasTheChosenPages_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("A5 landscape") << int(QPageSize::A5) << int(QPageLayout::Landscape);
    }
    void pdfHasTheChosenPages() {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        auto printer = pdfPrinter(path);
        printer->setPageSize(QPageSize(QPageSize::PageSizeId(size)));
        printer->setPageOrientation(QPageLayout::Orientation(orientation));
        QVERIFY(showing(planeScalarReport(), [&](QWidget*) { form->printReport(*printer); }));
        const QSizeF expected = printer->pageLayout().fullRect(QPageLayout::Point).size();
        const QSizeF got = pdfPageSize(path);
        QVERIFY2(std::abs(got.width() - expected.width()) < 0.5 &&
                     std::abs(got.height() - expected.height()) < 0.5,
                 qPrintable(QString("%1 x %2 pt, expected %3 x %4")
                                .arg(got.width())
                                .arg(got.height())
                                .arg(expected.width())
                                .arg(expected.height())));
    }

    // A printer that fails is named in the message, as the dialog named it.
    void failingPrinterNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("message");
        QTest::newRow("does not start")
            << QString("Кабинет 12") << false
            << QString("Не удалось напечатать на принтере \"Кабинет 12\"");
        QTest::newRow("fails at the end")
            << QString("Кабинет 12") << true
            << QString("Не удалось напечатать на принтере \"Кабинет 12\"");
        QTest::newRow("without a name, neither a printer nor a file")
            << QString() << false
            << QString("Не удалось напечатать: не выбран ни принтер, ни файл");
    }
    void failingPrinterNamed() {
        QFETCH(QString, name);
        QFETCH(bool, starts);
        QFETCH(QString, message);
        FailingPrinter printer(name, starts);
        QString seen;
        QVERIFY(showing({"a"}, [&](QWidget*) {
            seen = printFailureMessage([&] { form->printReport(printer); });
        }));
        QCOMPARE(seen, message);
    }

    // «Печать…» and Ctrl+P run the print dialog over the window; printing there prints the
    // memo's text as it stands, cancelling prints nothing.
    void printEntryRunsThePrintDialog_data() { addPrintDialogRows(); }
    void printEntryRunsThePrintDialog() {
        QFETCH(bool, byMenu);
        QFETCH(bool, accepted);
        QTemporaryDir folder;
        const QString path = folder.filePath("report.pdf");
        QVERIFY(showing({"a = (3;1)", "Результат"}, [&](QWidget*) {
            memo()->setFocus();
            memo()->moveCursor(QTextCursor::End);
            typeText(" и ещё");
            const auto open = [&] {
                if (byMenu) {
                    pick(printEntry);
                } else {
                    QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier);
                }
            };
            printThroughDialog(open, form, path, accepted);
        }));
        if (!accepted) {
            QVERIFY(QDir(folder.path()).isEmpty());
            return;
        }
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(withoutBlanks(pages.first()), withoutBlanks("a = (3;1)\nРезультат и ещё\n1"));
    }
};

int main(int argc, char** argv) {
    // Before any thread starts: the tmpfs mounts stay the test's own.
    ownMounts();
    QApplication app(argc, argv);
    TestReportMenu menu;
    return QTest::qExec(&menu, argc, argv);
}

#include "test_report_menu.moc"
