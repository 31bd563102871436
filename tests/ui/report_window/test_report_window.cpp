// The calculations window: showing a report modally, saving the memo through the real save
// dialog, and the question before an unsaved edit would go (closing the window, or a new report
// in its place).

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
#include "support/modal_steps.h"
#include "support/modal_watch.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using vectors::ReportLines;
using namespace vectors::test;
using vectors::ui::TForm2;

// QtTest calls init() and cleanup() around each test function and each data row, so a test starts
// with a new form and no edit left from the one before. Only `folder` outlives a test: tests that
// save there use different names, and tests that check a whole directory's contents make their own
// `here`.
class TestUnit2 : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so a file saved by one test is still there in the next.
    // Reusing a name would bring up the dialog's replace question, which showAndSave() does not
    // answer.
    QTemporaryDir folder;
    std::unique_ptr<TForm2> form;

    // Looked up by object name on each call, so no pointer to an earlier test's form is kept.
    // findChild() gives null when the name is missing, which layout() checks.
    QPlainTextEdit* memo() const { return form->findChild<QPlainTextEdit*>("Memo1"); }
    QPushButton* saveButton() const { return form->findChild<QPushButton*>("Button1"); }

    // Shows `lines`, lets `inWindow` act on the open window and closes it.
    bool showing(const ReportLines& lines, const std::function<void(QWidget*)>& inWindow) {
        // showReport() returns only once the window is closed, so `inWindow` has to run while that
        // call is still on the stack. The result tells whether the window came up at all; callers
        // check it, since otherwise checks inside a callback that never ran would go unnoticed.
        return withModal([&] { form->showReport(lines); }, inWindow);
    }

    // Presses "Сохранить" in the open window and lets `inDialog` drive the save dialog.
    bool pressSave(const std::function<void(QWidget*)>& inDialog) {
        return withModal([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }, inDialog);
    }

    // Shows `lines` and saves them under `name` in `where` through the dialog.
    void showAndSave(const ReportLines& lines, const QString& where, const QString& name) {
        // Set up before the window opens, so that it is in place when the save runs, and read only
        // after the window has closed. An error box then fails the test with its own text in the
        // message.
        LaterBox unexpected;
        const bool shown = showing(lines, [&](QWidget*) {
            // QVERIFY leaves only the function it stands in, here the lambda. The failure is
            // recorded all the same, but the code after showing() still runs. It also needs a void
            // function, which is why callbacks pass results out through captured variables.
            QVERIFY(pressSave([&](QWidget* dialog) { enterName(dialog, where, name); }));
        });
        QVERIFY(shown);
        QVERIFY2(!unexpected.seen.seen, qPrintable("error box: " + unexpected.seen.text));
    }

    // The reports of the question's tests.
    const ReportLines firstReport{"a = (3;1)", "Результат: {(4;4)}"};
    // Differs from firstReport in both lines, so the memo's text alone tells which of the two
    // reports is in place.
    const ReportLines secondReport{"b = (1;3)", "Результат: {(2;6)}"};

    // A memo text as the saved file holds it, told independently of the program's own code:
    // every line ended by CR LF, in UTF-8.
    static QByteArray savedBytes(QString text) {
        // The end of the last line is added before the replacement, so it becomes CR LF like the
        // others: "a\nb" turns to "a\nb\n" and then to "a\r\nb\r\n". The text passed in must use
        // bare LF, or its CR would be doubled.
        text += u'\n';
        return text.replace("\n", "\r\n").toUtf8();
    }

    // In the open window: a new line typed at the end of the memo.
    void typeLine(QWidget* window, const QString& text) {
        // Keys go to the focused widget, so the window must be active and the memo must hold the
        // focus before the first key. The cursor goes to the end first; Return there starts a new
        // block, and "a\nb" with "c" typed becomes "a\nb\nc".
        QVERIFY(activate(window));
        memo()->setFocus();
        memo()->moveCursor(QTextCursor::End);
        QTest::keyClick(focused, Qt::Key_Return);
        typeText(text);
    }

    // The steps from the question «Сохранить изменения?» on: `answer` (a button's text, or the
    // key "Enter" or "Escape"), then for a save the dialog, where the name `saveAs` is entered
    // in `folder` (or the dialog cancelled when it is empty), then the error box of a name that
    // cannot be saved ("missing/…").
    static std::vector<ModalSteps::Step> questionSteps(const QString& answer, const QString& folder,
                                                       const QString& saveAs) {
        // The steps run after this function has returned, so they capture their strings by value;
        // references would dangle.
        std::vector<ModalSteps::Step> steps{[answer](QWidget* box) {
            // "Enter" and "Escape" are pressed as real keys instead of clicking a button, so these
            // rows also check which answer the box gives to each key.
            if (answer == "Enter" || answer == "Escape") {
                QVERIFY(activate(box));
                QTest::keyClick(focused, answer == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            } else {
                QVERIFY2(clickBoxButton(box, answer), qPrintable(answer));
            }
        }};
        // Enter counts as "Сохранить" here: the box's default button is expected to be the saving
        // one, so the save dialog must follow in both cases. The other answers end with the
        // question itself.
        if (answer == "Сохранить" || answer == "Enter") {
            steps.push_back([folder, saveAs](QWidget* dialog) {
                if (saveAs.isEmpty()) {
                    static_cast<QDialog*>(dialog)->reject();
                } else {
                    enterName(dialog, folder, saveAs);
                }
            });
            // The tests never create a "missing" directory, so a name below it cannot be opened
            // for writing. The save then brings up one more modal box, which needs a step of its
            // own to be dismissed.
            if (saveAs.startsWith("missing/")) {
                steps.push_back([](QWidget* box) {
                    qobject_cast<QMessageBox*>(box)->buttons().value(0)->click();
                });
            }
        }
        return steps;
    }

private slots:
    // A failure in initTestCase() makes QtTest skip the test functions of this class, so none of
    // them runs without a usable directory.
    void initTestCase() { QVERIFY(folder.isValid()); }
    void init() { form = std::make_unique<TForm2>(); }
    void cleanup() { form.reset(); }

    void layout() {
        // The placeholder shows the editors' mark while an edit is unsaved.
        QCOMPARE(form->windowTitle(), QString("Вычисления[*]"));
        QCOMPARE(form->font().pointSize(), 8);
        // Comes before the geometry checks because they dereference both pointers; a failed
        // QVERIFY returns from the test at once.
        QVERIFY(memo() != nullptr && saveButton() != nullptr);
        QCOMPARE(memo()->geometry(), QRect(8, 8, 353, 177));
        // The memo has to accept typing: the unsaved edits that later tests make depend on it.
        QVERIFY(!memo()->isReadOnly());
        QCOMPARE(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(saveButton()->geometry(), QRect(272, 200, 75, 25));
        QCOMPARE(saveButton()->text(), QString("Сохранить"));
        // size() leaves the window frame out, while pos() in the next check counts it in.
        QCOMPARE(form->size(), QSize(371, 246));
        QCOMPARE(form->pos(), QPoint(301, 262)); // the frame's outer corner
    }

    // The values are copied out while the window is open and compared after it has closed. `seen`
    // being the form itself shows that the report window is the modal one, not some other widget.
    void showsLinesModally() {
        QWidget* seen = nullptr;
        QString text;
        QVERIFY(showing({"a = (3;1)", "Результат: {(4;4)}"}, [&](QWidget* modal) {
            seen = modal;
            text = memo()->toPlainText();
        }));
        QCOMPARE(seen, form.get());
        QCOMPARE(text, QString("a = (3;1)\nРезультат: {(4;4)}"));
        // One block for each report line: a line break added after the last one would make a
        // third, empty block.
        QCOMPARE(memo()->blockCount(), 2);
    }

    // The last call shows the same two lines again, which tells replacing from appending: appended
    // text would read "one\ntwo\none\ntwo".
    void secondReportReplacesFirst() {
        QVERIFY(showing({"first"}, [](QWidget*) {}));
        QVERIFY(showing({"one", "two"}, [](QWidget*) {}));
        QCOMPARE(memo()->toPlainText(), QString("one\ntwo"));
        QVERIFY(showing({"one", "two"}, [](QWidget*) {}));
        QCOMPARE(memo()->toPlainText(), QString("one\ntwo"));
    }

    // Closing hides the form but does not destroy it, so the memo can still be read afterwards.
    // The tests of unsaved edits rely on this when they look at the text after a close.
    void textSurvivesClosing() {
        QVERIFY(showing({"kept"}, [](QWidget*) {}));
        QVERIFY(!form->isVisible());
        QCOMPARE(memo()->toPlainText(), QString("kept"));
    }

    // A QDialog rejects itself on Escape by default, so the form has to override that. `stillOpen`
    // starts as false, and the test fails if the step that should set it never runs.
    void escapeDoesNotClose() {
        bool stillOpen = false;
        QVERIFY(showing({"x"},
                        [&](QWidget* modal) { vectors::test::pressEscapeIn(modal, stillOpen); }));
        QVERIFY(stillOpen);
    }

    void savesLinesWithCrLf() {
        showAndSave({"a = (3;1)", "Сумма {(4;4)}"}, folder.path(), "lines.txt");
        // The whole file is compared as raw bytes, so a byte order mark, a bare LF, another
        // encoding or a missing CR LF after the last line would each fail. The Cyrillic letters
        // take two bytes each in UTF-8.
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
        // A new directory for each row, so the listing below can demand exactly one file: an extra
        // "report" beside "report.doc" or a "report.txt.doc" would show.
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
            // The save runs while the window is still open, with the typed line in the memo. The
            // name has no suffix, so the file checked below is "edited.doc", and the typed line
            // gets a CR LF although none was typed after it.
            QVERIFY(
                pressSave([&](QWidget* dialog) { enterName(dialog, folder.path(), "edited"); }));
        }));
        QCOMPARE(readAll(folder.filePath("edited.doc")),
                 QByteArray("first line\r\nsecond\r\n"
                            "\xD0\xBC\xD0\xBE\xD0\xB9 "
                            "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\r\n"));
    }

    void longLineWrapsOnScreenOnly() {
        // 300 letters are far wider than the memo's 353 pixels, so the line is wrapped on screen.
        // Saving must follow the text and not the visual rows, which leaves a single CR LF at the
        // end.
        const std::string line(300, 'w');
        showAndSave({line}, folder.path(), "long.doc");
        QCOMPARE(readAll(folder.filePath("long.doc")), QByteArray::fromStdString(line) + "\r\n");
    }

    void cancelSavesNothing() {
        QTemporaryDir here;
        bool dialogSeen = false;
        QVERIFY(showing({"text"}, [&](QWidget*) {
            // The result goes into a variable that starts as false and is checked outside, so the
            // test cannot pass when the save dialog never appeared.
            dialogSeen = pressSave([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog != nullptr);
                dialog->setDirectory(here.path());
                QVERIFY(activate(dialog));
                // A name is typed before Escape, so the dialog has something it could save;
                // cancelling an empty dialog would prove less.
                typeText("report");
                QTest::keyClick(focused, Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            });
        }));
        QVERIFY(dialogSeen);
        // Directories are listed too, not just files, so anything a cancelled save might leave
        // behind would show.
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {});
        QCOMPARE(memo()->toPlainText(), QString("text"));
    }

    // The dialog asks before replacing a file; the answer decides.
    void overwriteIsConfirmed_data() {
        // The button is carried through the table as an int and cast back to a StandardButton
        // where it is clicked.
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
            // The inner scope destroys the QFile, which flushes and closes it. Without that, the
            // old bytes might not be on disk when the dialog looks for the file.
            QFile old(name);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        bool asked = false;
        QVERIFY(showing({"new"}, [&](QWidget*) {
            QVERIFY(pressSave([&](QWidget* dialog) {
                // The name is only typed here and Enter is pressed separately below: that key
                // opens the replace question, a modal box inside the save dialog, and has to be
                // the action that a withModal() of its own waits on.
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
        // The memo is read again after the failed save, since an error must not cost the user the
        // text.
        QVERIFY(showing({"kept text"}, [&](QWidget*) {
            QVERIFY(pressSave(
                [&](QWidget* dialog) { enterName(dialog, folder.path(), "missing/report"); }));
        }));
        const vectors::test::SeenBox& box = later.seen;
        // Checked before the text and the icon, so a box that never came is reported as such and
        // not as a wrong text.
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
        // A write past the file-size limit raises SIGXFSZ, which ends a process by default. The
        // write can return EFBIG, and the error box appear, only in a process where that signal
        // does not kill.
        vectors::ui::setUpProcess();
        QTemporaryDir here;
        FileSizeLimit limit;
        QVERIFY(limit.known());
        // Each of these letters takes two bytes in UTF-8, so the file would hold 600 bytes and a
        // CR LF, 602 in all, well past the lowered limit.
        const QString text(300, u'ж');
        LaterBox later;
        QVERIFY(showing({text.toStdString()}, [&](QWidget*) {
            QVERIFY(pressSave([&](QWidget* dialog) {
                typeName(dialog, here.path(), "big");
                // Lowered only once the dialog is open and the name typed, right before the key
                // that starts the save, so that as little else as possible runs under the limit.
                QVERIFY(limit.lower(16));
                QTest::keyClick(focused, Qt::Key_Return);
            }));
        }));
        // Restored before the results are checked, so that the checks and the tests after this one
        // can write files normally.
        QVERIFY(limit.restore());
        QVERIFY(later.seen.seen);
        QCOMPARE(later.seen.text,
                 "Stream write error. " + QString::fromUtf8(std::strerror(EFBIG)) + ".");
        QCOMPARE(memo()->toPlainText(), text);
        // Hidden entries are listed as well, so a temporary file with a leading dot would also
        // count as something left behind.
        QCOMPARE(
            QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }
    // Whether a question is asked before an edit goes, and what each answer does, for both ways
    // the text goes: the window's close control, and a new report in its place. Without an edit
    // nothing is asked. "Сохранить" goes on once the window's own save has saved; a save that
    // fails or is cancelled keeps the window and its text as "Отмена" does, and for a new
    // report that means the window shows the old text again, the edit kept.
    void unsavedEditIsAskedFor_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("goesOn");
        for (const bool replace : {false, true}) {
            const char* path = replace ? "new report" : "close";
            // Starts a row such as "close, not edited" and fills its first column with `replace`;
            // each use then streams the other four columns in order. With eight uses in each pass
            // of the loop the table has sixteen rows.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", path, name) << replace;
            };
            row("not edited") << false << ""
                              << "" << true;
            row("edited, Сохранить") << true << "Сохранить"
                                     << "report" << true;
            row("edited, Enter saves") << true << "Enter"
                                       << "report" << true;
            row("edited, Сохранить, the save fails") << true << "Сохранить"
                                                     << "missing/report" << false;
            // An empty `saveAs` after a saving answer means that the dialog is cancelled. In the
            // rows whose answer opens no dialog the empty name is simply not used.
            row("edited, Сохранить, the dialog cancelled") << true << "Сохранить"
                                                           << "" << false;
            row("edited, Не сохранять") << true << "Не сохранять"
                                        << "" << true;
            row("edited, Отмена") << true << "Отмена"
                                  << "" << false;
            row("edited, Escape cancels") << true << "Escape"
                                          << "" << false;
        }
    }
    // The two ways need different runs. Closing happens in one run: the window, then the question
    // and what follows it. Replacing takes two: the first leaves the edit in the hidden form, and
    // the second starts with the question and ends with the window, whichever report it then
    // shows.
    void unsavedEditIsAskedFor() {
        QFETCH(bool, replace);
        QFETCH(bool, edited);
        QFETCH(QString, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesOn);
        QTemporaryDir here;
        const bool dialog = answer == "Сохранить" || answer == "Enter";
        const bool fails = saveAs.startsWith("missing/");
        const QString errorText = "Cannot create file \"" + here.filePath("missing/report.doc") +
                                  "\". " + QString::fromUtf8(std::strerror(ENOENT)) + ".";

        // Stays empty without an edit, and so does `expected`: the only modal widget then allowed
        // is the window itself.
        std::vector<ModalSteps::Step> fromQuestion;
        if (edited) {
            fromQuestion = questionSteps(answer, here.path(), saveAs);
        }
        QStringList expected;
        if (edited) {
            expected << "Сохранить изменения?";
            if (dialog) {
                expected << "save dialog";
            }
            if (fails) {
                expected << errorText;
            }
        }

        bool closed = false;
        QString textAfter;
        bool unsavedAfter = false;
        // Taken right after close() returns, or while the window shows the outcome of the new
        // report, so later clean-up by reject() cannot blur the state.
        const auto record = [&] {
            textAfter = memo()->toPlainText();
            unsavedAfter = form->hasUnsavedEdit();
        };
        std::vector<ModalSteps::Step> steps{[&](QWidget* window) {
            if (edited) {
                typeLine(window, "заметка");
            }
            if (replace) {
                form->reject(); // not a close control: asks nothing
                return;
            }
            // close() does not return while the question is up, so it is put off until this step
            // has ended. The question and the boxes after it are then handled by the next steps in
            // the list.
            later(window, [&] {
                closed = form->close();
                record();
                // A refused close leaves the window open and showReport() waiting. reject() ends
                // it without asking, so the run can finish.
                if (form->isVisible()) {
                    form->reject();
                }
            });
        }};
        if (!replace) {
            steps.insert(steps.end(), fromQuestion.begin(), fromQuestion.end());
            // On this way the window is already open when the question comes, so it stands first:
            // "TForm2", "Сохранить изменения?", then "save dialog" and the error text if the row
            // has them.
            expected.prepend("TForm2");
        }
        QStringList seen = ModalSteps::run([&] { form->showReport(firstReport); }, steps);
        if (replace) {
            QCOMPARE(seen, QStringList{"TForm2"});
            // On this way the window comes last, after the question has been dealt with. It opens
            // for a refused answer too, and then has to show the old text.
            fromQuestion.push_back([&](QWidget* window) {
                record();
                static_cast<QDialog*>(window)->reject();
            });
            // The form still holds the edit left by the first run, so this call is the one that
            // has to ask.
            seen = ModalSteps::run([&] { form->showReport(secondReport); }, fromQuestion);
            expected << "TForm2";
        }
        QCOMPARE(seen, expected);

        const QString edit = edited ? joined(firstReport) + "\nзаметка" : joined(firstReport);
        if (!replace) {
            // QWidget::close() returns whether the window did close. The replacing rows never call
            // it, so `closed` says nothing there.
            QCOMPARE(closed, goesOn);
        }
        // The memo's text survives closing; a new report replaces it only when the edit may go.
        QCOMPARE(textAfter, replace && goesOn ? joined(secondReport) : edit);
        // Going on clears the mark even where the text stays: after "Не сохранять" on closing, the
        // memo still holds "заметка" but the edit no longer counts as unsaved. An answer that
        // holds things back leaves it set.
        QCOMPARE(unsavedAfter, !goesOn);
        QCOMPARE(form->isWindowModified(), !goesOn);
        const QStringList files = QDir(here.path()).entryList(QDir::Files);
        // A file is expected only when the dialog was reached, given a name and able to create it.
        // Otherwise the directory must stay empty, which also shows that "Не сохранять" writes
        // nothing.
        if (dialog && !saveAs.isEmpty() && !fails) {
            QCOMPARE(files, QStringList{"report.doc"});
            QCOMPARE(readAll(here.filePath("report.doc")),
                     QByteArray("a = (3;1)\r\n"
                                "\xD0\xA0\xD0\xB5\xD0\xB7\xD1\x83\xD0\xBB\xD1\x8C\xD1\x82\xD0\xB0"
                                "\xD1\x82: {(4;4)}\r\n"
                                "\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0\r\n"));
        } else {
            QCOMPARE(files, QStringList());
        }
    }

    // A save leaves nothing to ask about, until the next edit; an edit undone is no edit.
    void savedOrUndoneAsksNothing_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("asked");
        for (const bool replace : {false, true}) {
            const char* path = replace ? "new report" : "close";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", path, name) << replace;
            };
            row("not edited, saved") << "" << true << "" << false;
            row("edited, saved") << "заметка" << true << "" << false;
            // The second edit comes after the save, so the question has to return although a file
            // was already written.
            row("edited, saved, edited again") << "заметка" << true << "again" << true;
            row("edited, undone") << "x" << false << "undo" << false;
        }
    }
    void savedOrUndoneAsksNothing() {
        QFETCH(bool, replace);
        QFETCH(QString, typed);
        QFETCH(bool, save);
        QFETCH(QString, after);
        QFETCH(bool, asked);
        QTemporaryDir here;
        bool closed = false;
        std::vector<ModalSteps::Step> steps{[&](QWidget* window) {
            QVERIFY(activate(window));
            if (!typed.isEmpty()) {
                typeLine(window, typed);
            }
            // Both the click on the save button and close() may open a modal widget and wait for
            // it, so they run after this step has returned and leave those widgets to the steps
            // that follow.
            later(window, [&] {
                if (save) {
                    QTest::mouseClick(saveButton(), Qt::LeftButton);
                    // The save dialog and the click on the button may have taken activation and
                    // focus away, and the keys below have to reach the memo again.
                    QVERIFY(activate(form.get()));
                    memo()->setFocus();
                }
                if (after == "again") {
                    typeText(" ещё");
                } else if (after == "undo") {
                    // The report's own lines are no edit: undoing past the typed line leaves
                    // them as shown.
                    for (int i = 0; i < 4; ++i) {
                        // Four presses are more than needed: the new line and the "x" are undone
                        // by two, as the title test shows. The rest find nothing to undo and must
                        // not take the report's lines away.
                        QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
                    }
                    QCOMPARE(memo()->toPlainText(), joined(firstReport));
                }
                if (replace) {
                    // Closes without a question and keeps any edit, so it is left for the second
                    // report to ask about.
                    form->reject();
                    return;
                }
                closed = form->close();
                if (form->isVisible()) {
                    form->reject();
                }
            });
        }};
        QStringList expected{"TForm2"};
        if (save) {
            steps.push_back([&](QWidget* dialog) { enterName(dialog, here.path(), "report"); });
            expected << "save dialog";
        }
        std::vector<ModalSteps::Step> question{
            [](QWidget* box) { QVERIFY(clickBoxButton(box, "Не сохранять")); }};
        // The answering step is added even to rows where no question is expected. If one appears
        // all the same it is answered, and its text in the returned list then fails the
        // comparison.
        if (!replace) {
            steps.insert(steps.end(), question.begin(), question.end());
            if (asked) {
                expected << "Сохранить изменения?";
            }
        }
        QCOMPARE(ModalSteps::run([&] { form->showReport(firstReport); }, steps), expected);
        if (replace) {
            question.push_back([](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
            expected = QStringList{"TForm2"};
            if (asked) {
                expected.prepend("Сохранить изменения?");
            } else {
                // Here the order matters: with no question the window is the first modal widget,
                // and the answering step would be handed the window instead of a box.
                question.erase(question.begin());
            }
            QCOMPARE(ModalSteps::run([&] { form->showReport(secondReport); }, question), expected);
            QCOMPARE(memo()->toPlainText(), joined(secondReport));
        } else {
            // Holds for each closing row: either nothing is asked, or the answer is "Не
            // сохранять", which lets the window go.
            QVERIFY(closed);
        }
        if (save) {
            // The file keeps what the memo held at the time of the save. In the row edited again,
            // " ещё" was typed later and must not be in it.
            QCOMPARE(readAll(here.filePath("report.doc")),
                     savedBytes(joined(firstReport) + (typed.isEmpty() ? "" : "\n" + typed)));
        }
    }

    // The title carries the editors' mark while an edit is unsaved: not for the report as
    // shown, after a typed character, not once it is undone, again after an edit, not once saved.
    void titleMarksAnUnsavedEdit() {
        QTemporaryDir here;
        QStringList titles;
        // Read from the native window, where Qt has already turned the "[*]" placeholder into a
        // star or nothing; windowTitle() would return the placeholder itself. The handle is there
        // once the window is shown, so this is called only from inside the run.
        const auto title = [&] { titles << form->windowHandle()->title(); };
        const QStringList seen =
            ModalSteps::run([&] { form->showReport(firstReport); },
                            {[&](QWidget* window) {
                                 title();
                                 typeLine(window, "x");
                                 title();
                                 // The first undo takes back the "x" and the second the new line
                                 // before it. Only then does the memo equal the report again and
                                 // the star has to go.
                                 QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
                                 QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
                                 title();
                                 // Typed at the end of the last report line, since the new line is
                                 // undone, so the saved text ends in "y" without another line
                                 // break.
                                 typeText("y");
                                 title();
                                 later(window, [&] {
                                     QTest::mouseClick(saveButton(), Qt::LeftButton);
                                     // The click returns only after the save dialog has closed and
                                     // the save is done, so this is the title as the save leaves
                                     // it.
                                     title();
                                     form->reject();
                                 });
                             },
                             [&](QWidget* dialog) { enterName(dialog, here.path(), "titled"); }});
        QCOMPARE(seen, (QStringList{"TForm2", "save dialog"}));
        QCOMPARE(titles, (QStringList{"Вычисления", "Вычисления*", "Вычисления", "Вычисления*",
                                      "Вычисления"}));
        QCOMPARE(readAll(here.filePath("titled.doc")), savedBytes(joined(firstReport) + "y"));
    }
};

// The main window's "Показать вычисления" buttons, with the three windows made as the program
// makes them: the memo holds the core's report for the stored values and the result field.
class TestReportFromMainWindow : public QObject {
    Q_OBJECT

private:
    // Made anew for each test by init(), so stored values, fields and the memo do not carry over
    // from one test to the next.
    std::unique_ptr<vectors::ui::ProgramWindows> windows;

    template <typename T> T* child(const char* name) const {
        return vectors::test::control<T>(&windows->form1(), name);
    }

    // Presses the button and returns the memo's text while the window is open.
    QString reportShownBy(const char* buttonName) {
        // A window that fails to open, or another modal widget in its place, gives a text that no
        // report equals. The caller's QCOMPARE then fails and prints the reason.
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
        // The simulated clicks need a window that is really on screen, so the test waits for it
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }
    void cleanup() { windows.reset(); }

    void spaceReportAfterCalculation() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
        for (int i = 0; i < 6; ++i) {
            // Puts 1 to 6 into the fields, which gives the vectors (1;2;3) and (4;5;6) and the sum
            // (5;7;9).
            child<QLineEdit>(fields[i])->setText(QString::number(i + 1));
        }
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("(5;7;9)"));

        // Built after the calculation, because windows->values() has to hold the numbers just
        // entered.
        const QString expected = joined(vectors::buildReport(
            vectors::Page::Space, vectors::Operation::Sum, windows->values(), "(5;7;9)"));
        // Guards the comparison below: the expected report must itself contain the result, or two
        // reports lacking it would still match.
        QVERIFY(expected.contains("(5;7;9)"));
        QCOMPARE(reportShownBy("Button2"), expected);
        QCOMPARE(reportShownBy("Button2"), expected); // shown once, not appended
    }

    void planeReportAfterCalculation() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
        // Pairs of a field's name and its text: (3;1) and (1;3) add up to (4;4). The sum is
        // calculated before the report is asked for, since the report takes up the result.
        fillFields(&windows->form1(), {"Edit13", "3", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
        QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit12")->text(), QString("(4;4)"));
        QCOMPARE(reportShownBy("Button4"),
                 joined(vectors::buildReport(vectors::Page::Plane, vectors::Operation::Sum,
                                             windows->values(), "(4;4)")));
    }

    // "Показать вычисления" after an edit, answered "Отмена": the calculations window opens with
    // the edited text, still unsaved; the next press, answered "Не сохранять", shows the report.
    void newReportCancelledShowsTheEditedText() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
        auto* form2 = &windows->form2();
        auto* memo = form2->findChild<QPlainTextEdit*>("Memo1");
        // No calculation is made in this test, so the result passed is empty. The values do not
        // change between the presses, and the same text serves for the whole test.
        const QString report = joined(vectors::buildReport(
            vectors::Page::Plane, vectors::Operation::Sum, windows->values(), ""));
        const auto press = [&] {
            QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
        };
        QString shown;
        // Reads the memo while the window is open, then closes it without a question, so an edit
        // stays unsaved for the next press.
        const auto record = [&](QWidget* window) {
            shown = memo->toPlainText();
            static_cast<QDialog*>(window)->reject();
        };
        // The first press asks nothing, as the memo holds no edit yet. reject() then leaves the
        // typed word in the form, which is what the next two presses ask about.
        QCOMPARE(ModalSteps::run(press, {[&](QWidget* window) {
                                     QVERIFY(activate(window));
                                     memo->setFocus();
                                     memo->moveCursor(QTextCursor::End);
                                     typeText(" заметка");
                                     form2->reject();
                                 }}),
                 QStringList{"TForm2"});
        QCOMPARE(ModalSteps::run(
                     press, {[](QWidget* box) { QVERIFY(clickBoxButton(box, "Отмена")); }, record}),
                 (QStringList{"Сохранить изменения?", "TForm2"}));
        QCOMPARE(shown, report + " заметка");
        QVERIFY(form2->hasUnsavedEdit());
        // The cancelled press kept the edit, so the question comes again; this time the edit may
        // go and the report takes its place.
        QCOMPARE(ModalSteps::run(
                     press,
                     {[](QWidget* box) { QVERIFY(clickBoxButton(box, "Не сохранять")); }, record}),
                 (QStringList{"Сохранить изменения?", "TForm2"}));
        QCOMPARE(shown, report);
        QVERIFY(!form2->hasUnsavedEdit());
    }
};

// The application object is made first because widgets need it, and being declared first it is
// also destroyed last. The exit code is the sum of failures from both test classes, so it is zero
// only when both pass.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestUnit2 window;
    TestReportFromMainWindow fromMain;
    int failed = QTest::qExec(&window, argc, argv);
    failed += QTest::qExec(&fromMain, argc, argv);
    return failed;
}

#include "test_report_window.moc"
