// The calculations window: showing a report modally, and saving the memo through the real save
// dialog.

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "main_window/Unit1.h"
#include "pages/page_description.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "startup/process_setup.h"
#include "support/file_dialog_typing.h"
#include "support/modal_watch.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using vectors::ReportLines;
using namespace vectors::test;
using vectors::ui::TForm2;

class TestUnit2 : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    std::unique_ptr<TForm2> form;

    QPlainTextEdit* memo() const { return form->findChild<QPlainTextEdit*>("Memo1"); }
    QPushButton* saveButton() const { return form->findChild<QPushButton*>("Button1"); }

    // Shows `lines`, lets `inWindow` act on the open window and closes it.
    bool showing(const ReportLines& lines, const std::function<void(QWidget*)>& inWindow) {
        return withModal([&] { form->showReport(lines); }, inWindow);
    }

    // Presses "Сохранить" in the open window and lets `inDialog` drive the save dialog.
    bool pressSave(const std::function<void(QWidget*)>& inDialog) {
        return withModal([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }, inDialog);
    }

    // Shows `lines` and saves them under `name` in `where` through the dialog.
    void showAndSave(const ReportLines& lines, const QString& where, const QString& name) {
        LaterBox unexpected;
        const bool shown = showing(lines, [&](QWidget*) {
            QVERIFY(pressSave([&](QWidget* dialog) { enterName(dialog, where, name); }));
        });
        QVERIFY(shown);
        QVERIFY2(!unexpected.seen.seen, qPrintable("error box: " + unexpected.seen.text));
    }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }
    void init() { form = std::make_unique<TForm2>(); }
    void cleanup() { form.reset(); }

    void layout() {
        QCOMPARE(form->windowTitle(), QString("Вычисления"));
        QCOMPARE(form->font().pointSize(), 8);
        QVERIFY(memo() != nullptr && saveButton() != nullptr);
        QCOMPARE(memo()->geometry(), QRect(8, 8, 353, 177));
        QVERIFY(!memo()->isReadOnly());
        QCOMPARE(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(saveButton()->geometry(), QRect(272, 200, 75, 25));
        QCOMPARE(saveButton()->text(), QString("Сохранить"));
        QCOMPARE(form->size(), QSize(371, 246));
        QCOMPARE(form->pos(), QPoint(301, 262)); // the frame's outer corner
    }

    void showsLinesModally() {
        QWidget* seen = nullptr;
        QString text;
        QVERIFY(showing({"a = (3;1)", "Результат: {(4;4)}"}, [&](QWidget* modal) {
            seen = modal;
            text = memo()->toPlainText();
        }));
        QCOMPARE(seen, form.get());
        QCOMPARE(text, QString("a = (3;1)\nРезультат: {(4;4)}"));
        QCOMPARE(memo()->blockCount(), 2);
    }

    void secondReportReplacesFirst() {
        QVERIFY(showing({"first"}, [](QWidget*) {}));
        QVERIFY(showing({"one", "two"}, [](QWidget*) {}));
        QCOMPARE(memo()->toPlainText(), QString("one\ntwo"));
        QVERIFY(showing({"one", "two"}, [](QWidget*) {}));
        QCOMPARE(memo()->toPlainText(), QString("one\ntwo"));
    }

    void textSurvivesClosing() {
        QVERIFY(showing({"kept"}, [](QWidget*) {}));
        QVERIFY(!form->isVisible());
        QCOMPARE(memo()->toPlainText(), QString("kept"));
    }

    void escapeDoesNotClose() {
        bool stillOpen = false;
        QVERIFY(showing({"x"},
                        [&](QWidget* modal) { vectors::test::pressEscapeIn(modal, stillOpen); }));
        QVERIFY(stillOpen);
    }

    void savesLinesWithCrLf() {
        showAndSave({"a = (3;1)", "Сумма {(4;4)}"}, folder.path(), "lines.txt");
        QCOMPARE(readAll(folder.filePath("lines.txt")),
                 QByteArray("a = (3;1)\r\n"
                            "\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0 {(4;4)}\r\n"));
    }

    void defaultSuffix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("report → report.doc") << "report"
                                             << "report.doc";
        QTest::newRow("report.txt stays") << "report.txt"
                                          << "report.txt";
    }
    void defaultSuffix() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir here;
        showAndSave({"x"}, here.path(), typed);
        QCOMPARE(QDir(here.path()).entryList(QDir::Files), QStringList{saved});
        QCOMPARE(readAll(here.filePath(saved)), QByteArray("x\r\n"));
    }

    void savesWhatWasTyped() {
        QVERIFY(showing({"first line", "second"}, [&](QWidget* modal) {
            QVERIFY(activate(modal));
            memo()->setFocus();
            memo()->moveCursor(QTextCursor::End);
            QTest::keyClick(focused, Qt::Key_Return);
            typeText("мой текст");
            QVERIFY(
                pressSave([&](QWidget* dialog) { enterName(dialog, folder.path(), "edited"); }));
        }));
        QCOMPARE(readAll(folder.filePath("edited.doc")),
                 QByteArray("first line\r\nsecond\r\n"
                            "\xD0\xBC\xD0\xBE\xD0\xB9 "
                            "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\r\n"));
    }

    void longLineWrapsOnScreenOnly() {
        const std::string line(300, 'w');
        showAndSave({line}, folder.path(), "long.doc");
        QCOMPARE(readAll(folder.filePath("long.doc")), QByteArray::fromStdString(line) + "\r\n");
    }

    void cancelSavesNothing() {
        QTemporaryDir here;
        bool dialogSeen = false;
        QVERIFY(showing({"text"}, [&](QWidget*) {
            dialogSeen = pressSave([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog != nullptr);
                dialog->setDirectory(here.path());
                QVERIFY(activate(dialog));
                typeText("report");
                QTest::keyClick(focused, Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            });
        }));
        QVERIFY(dialogSeen);
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {});
        QCOMPARE(memo()->toPlainText(), QString("text"));
    }

    // The dialog asks before replacing a file; the answer decides.
    void overwriteIsConfirmed_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("afterwards");
        QTest::newRow("No keeps the old file") << int(QMessageBox::No) << QByteArray("old\r\n");
        QTest::newRow("Yes replaces it") << int(QMessageBox::Yes) << QByteArray("new\r\n");
    }
    void overwriteIsConfirmed() {
        QFETCH(int, answer);
        QFETCH(QByteArray, afterwards);
        QTemporaryDir here;
        const QString name = here.filePath("existing.doc");
        {
            QFile old(name);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        bool asked = false;
        QVERIFY(showing({"new"}, [&](QWidget*) {
            QVERIFY(pressSave([&](QWidget* dialog) {
                typeName(dialog, here.path(), "existing.doc");
                asked =
                    withModal([&] { QTest::keyClick(focused, Qt::Key_Return); },
                              [&](QWidget* box) {
                                  auto* question = qobject_cast<QMessageBox*>(box);
                                  QVERIFY(question != nullptr);
                                  question->button(QMessageBox::StandardButton(answer))->click();
                              });
            }));
        }));
        QVERIFY(asked);
        QCOMPARE(readAll(name), afterwards);
    }

    void failureShowsErrorBoxAndKeepsMemo() {
        LaterBox later;
        QVERIFY(showing({"kept text"}, [&](QWidget*) {
            QVERIFY(pressSave(
                [&](QWidget* dialog) { enterName(dialog, folder.path(), "missing/report"); }));
        }));
        const vectors::test::SeenBox& box = later.seen;
        QVERIFY(box.seen);
        // The system's text in the user's language, derived as the program derives it.
        QCOMPARE(box.text, "Cannot create file \"" + folder.filePath("missing/report.doc") +
                               "\". " + QString::fromUtf8(std::strerror(ENOENT)) + ".");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(memo()->toPlainText(), QString("kept text"));
    }

    // Past the file-size limit (ulimit -f) a save fails as any short write does, in a process
    // set up as the program's start-up sets it: the program goes on, the error box says so, the
    // memo keeps its text and no file is left.
    void oversizeSaveShowsWriteError() {
        vectors::ui::setUpProcess();
        QTemporaryDir here;
        FileSizeLimit limit;
        QVERIFY(limit.known());
        const QString text(300, u'ж');
        LaterBox later;
        QVERIFY(showing({text.toStdString()}, [&](QWidget*) {
            QVERIFY(pressSave([&](QWidget* dialog) {
                typeName(dialog, here.path(), "big");
                QVERIFY(limit.lower(16));
                QTest::keyClick(focused, Qt::Key_Return);
            }));
        }));
        QVERIFY(limit.restore());
        QVERIFY(later.seen.seen);
        QCOMPARE(later.seen.text, "Stream write error. " + QString::fromUtf8(std::strerror(EFBIG)) + ".");
        QCOMPARE(memo()->toPlainText(), text);
        QCOMPARE(
            QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }
};

// The main window's "Показать вычисления" buttons, with the three windows made as the program
// makes them: the memo holds the core's report for the stored values and the result field.
class TestReportFromMainWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;

    template <typename T> T* child(const char* name) const {
        return vectors::test::control<T>(&windows->form1(), name);
    }

    // Presses the button and returns the memo's text while the window is open.
    QString reportShownBy(const char* buttonName) {
        QWidget* seen = nullptr;
        QString text;
        const bool shown =
            withModal([&] { QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton); },
                      [&](QWidget* modal) {
                          seen = modal;
                          text =
                              windows->form2().findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                      });
        if (!shown || seen != &windows->form2()) {
            return "<the calculations window did not open>";
        }
        return text;
    }

private slots:
    void init() {
        windows = vectors::test::shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }
    void cleanup() { windows.reset(); }

    void spaceReportAfterCalculation() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
        for (int i = 0; i < 6; ++i) {
            child<QLineEdit>(fields[i])->setText(QString::number(i + 1));
        }
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("(5;7;9)"));

        const QString expected = joined(vectors::buildReport(
            vectors::Page::Space, vectors::Operation::Sum, windows->values(), "(5;7;9)"));
        QVERIFY(expected.contains("(5;7;9)"));
        QCOMPARE(reportShownBy("Button2"), expected);
        QCOMPARE(reportShownBy("Button2"), expected); // shown once, not appended
    }

    void planeReportAfterCalculation() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
        fillFields(&windows->form1(), {"Edit13", "3", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
        QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit12")->text(), QString("(4;4)"));
        QCOMPARE(reportShownBy("Button4"),
                 joined(vectors::buildReport(vectors::Page::Plane, vectors::Operation::Sum,
                                             windows->values(), "(4;4)")));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestUnit2 window;
    TestReportFromMainWindow fromMain;
    int failed = QTest::qExec(&window, argc, argv);
    failed += QTest::qExec(&fromMain, argc, argv);
    return failed;
}

#include "test_report_window.moc"
