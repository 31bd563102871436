// The calculations window: showing a report modally, and saving the memo through the real save
// dialog.

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "modal_watch.h"
#include "plane_report.h"
#include "space_report.h"

using vectors::ReportLines;
using vectors::test::withModal;
using vectors::ui::TForm2;

namespace {

// Keys sent to no widget in particular go to the focused one.
QWidget* const focused = nullptr;

// Opens without the Text flag, so carriage returns reach the comparison unchanged. The marker
// returned on failure differs from every content the tests expect.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<unreadable>";
    }
    return file.readAll();
}

// Makes the open window the active one, so that keys go to its focused widget. The widget
// level alone is not enough: until the platform's focus window follows, the first key sent to a
// new dialog can get lost on its way.
bool activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    // windowHandle() is null until the native window exists, so the window must already have been
    // shown.
    window->windowHandle()->requestActivate();
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (QGuiApplication::focusWindow() != window->windowHandle()) {
        // Gives up after five seconds and returns false, so that the caller's QVERIFY reports a
        // failure instead of the run hanging.
        if (clock.elapsed() > 5000) {
            return false;
        }
        // The focus change arrives as an event; without handling events here the condition of the
        // loop could not change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Counts the Escape presses that reach a window.
class EscapeSpy : public QObject {
public:
    // Qt drops the filter when the spy is destroyed, so a spy local to a callback can't outlive
    // its use.
    explicit EscapeSpy(QWidget* window) { window->installEventFilter(this); }
    int presses = 0;

protected:
    // A key goes to the focused child first and moves up to the window if the child leaves it
    // unhandled, so a count here means that nothing below consumed the Escape.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            ++presses;
        }
        // Lets the event go on to the window: the spy must not itself be the reason why Escape has
        // no effect.
        return false;
    }
};

// Types the text into the focused widget, one key press per character, Cyrillic included.
void typeText(const QString& text) {
    for (const QChar ch : text) {
        // The editor inserts the text carried by the event, so no key code is needed for the
        // letter. The loop goes by UTF-16 unit, which would split a character outside the basic
        // plane in two.
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Opens the folder in the save dialog and types the name into its name field, as a user would.
// (A typed leading "/" makes the dialog change folder by itself, at a moment of its own
// choosing, hence the folder first.)
void typeName(QWidget* modal, const QString& folder, const QString& name) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY2(dialog != nullptr, "the save dialog did not open");
    dialog->setDirectory(folder);
    QVERIFY(activate(dialog));
    // This is the object name of the name field in Qt's own file dialog; a native platform dialog
    // has no such child, and the next check would fail.
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit != nullptr);
    QVERIFY(edit->hasFocus());
    typeText(name);
    // Catches key presses lost on the way before a wrong file name is confirmed.
    QCOMPARE(edit->text(), name);
}

// Types the name and presses Enter in the name field.
void enterName(QWidget* modal, const QString& folder, const QString& name) {
    typeName(modal, folder, name);
    // Enter goes to whichever widget has the focus, which typeName has just checked to be the name
    // field.
    QTest::keyClick(focused, Qt::Key_Return);
}

// Records and closes the first message box that opens while it lives. For a box that opens only
// after the modal window being watched has closed, which withModal no longer sees.
class LaterBox {
public:
    // Polls every 10 ms from a timer, which also fires inside the nested event loops of modal
    // windows. It must therefore be created before the call that blocks. Polling ends at the first
    // box, or ten seconds after construction if none has come.
    LaterBox() {
        clock.start();
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            // Other modal windows, such as the report window or the save dialog, fail this cast
            // and are left alone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll.stop();
                seen.seen = true;
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                // Comes after the title, text and icon have been copied, because the click closes
                // the box and its owner may then destroy it. The first button is pressed, whatever
                // it says.
                box->buttons().value(0)->click();
            } else if (clock.elapsed() > 10000) {
                poll.stop();
            }
        });
        poll.start();
    }
    vectors::test::SeenBox seen;

private:
    // The timer's slot captures this object; as a member, the timer is destroyed with it and
    // cannot fire afterwards.
    QTimer poll;
    QElapsedTimer clock;
};

} // namespace

class TestUnit2 : public QObject {
    Q_OBJECT

private:
    // One folder for the whole class, so tests saving here need different file names. Tests that
    // list a folder's contents or need an existing file make their own.
    QTemporaryDir folder;
    std::unique_ptr<TForm2> form;

    // Looked up on every call, because init() builds a new form for each test and a stored pointer
    // would go stale.
    QPlainTextEdit* memo() const { return form->findChild<QPlainTextEdit*>("Memo1"); }
    QPushButton* saveButton() const { return form->findChild<QPushButton*>("Button1"); }

    // Shows `lines`, lets `inWindow` act on the open window and closes it.
    bool showing(const ReportLines& lines, const std::function<void(QWidget*)>& inWindow) {
        // showReport blocks while the window is open, so the checks have to run from the callback.
        // The result is false if no modal window appeared.
        return withModal([&] { form->showReport(lines); }, inWindow);
    }

    // Presses "Сохранить" in the open window and lets `inDialog` drive the save dialog.
    bool pressSave(const std::function<void(QWidget*)>& inDialog) {
        // To be called while the report window is open: the save dialog then becomes a second
        // modal level inside the first.
        return withModal([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }, inDialog);
    }

    // Shows `lines` and saves them under `name` in `where` through the dialog.
    void showAndSave(const ReportLines& lines, const QString& where, const QString& name) {
        // Watches during the whole save. A question about replacing a file would be recorded here
        // too and fail the check below, so the name must not exist yet in the folder.
        LaterBox unexpected;
        const bool shown = showing(lines, [&](QWidget*) {
            // A QVERIFY that fails inside a lambda leaves only that lambda; the failure is
            // recorded, but the code after it still runs.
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
        // savesWhatWasTyped depends on this: the user may edit the report before saving it.
        QVERIFY(!memo()->isReadOnly());
        QCOMPARE(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // With both scroll bars off, wrapping at the widget's width is what keeps a long line
        // within view.
        QCOMPARE(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(saveButton()->geometry(), QRect(272, 200, 75, 25));
        QCOMPARE(saveButton()->text(), QString("Сохранить"));
        QCOMPARE(form->size(), QSize(371, 246));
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
        // Two lines give exactly two paragraphs: the memo has no empty one at the end, unlike the
        // saved file, where the last line is terminated too.
        QCOMPARE(memo()->blockCount(), 2);
    }

    void secondReportReplacesFirst() {
        QVERIFY(showing({"first"}, [](QWidget*) {}));
        QVERIFY(showing({"one", "two"}, [](QWidget*) {}));
        QCOMPARE(memo()->toPlainText(), QString("one\ntwo"));
        // Showing the same lines again must not double them: the text is replaced even when it is
        // equal to what the memo holds.
        QVERIFY(showing({"one", "two"}, [](QWidget*) {}));
        QCOMPARE(memo()->toPlainText(), QString("one\ntwo"));
    }

    void textSurvivesClosing() {
        QVERIFY(showing({"kept"}, [](QWidget*) {}));
        // The form is hidden, not destroyed, which is why its memo can still be read on the next
        // line.
        QVERIFY(!form->isVisible());
        QCOMPARE(memo()->toPlainText(), QString("kept"));
    }

    void escapeDoesNotClose() {
        // Starts as false, so the test also fails if the callback stops early at one of its own
        // checks.
        bool stillOpen = false;
        QVERIFY(showing({"x"}, [&](QWidget* modal) {
            QVERIFY(activate(modal));
            EscapeSpy spy(modal);
            QTest::keyClick(focused, Qt::Key_Escape);
            // Without this, a key that never arrived would look the same as an Escape that was
            // ignored.
            QCOMPARE(spy.presses, 1);
            // Runs the event loop for a moment, so that a close posted for later would have taken
            // effect before the window is looked at.
            QTest::qWait(20);
            // Has to be read inside the callback, since the window is closed once the callback
            // returns.
            stillOpen = modal->isVisible();
        }));
        QVERIFY(stillOpen);
    }

    void savesLinesWithCrLf() {
        showAndSave({"a = (3;1)", "Сумма {(4;4)}"}, folder.path(), "lines.txt");
        // Every line ends in CR LF, the last included. The escaped bytes are the UTF-8 form of the
        // Cyrillic word, two bytes per letter, with no byte order mark in front.
        QCOMPARE(readAll(folder.filePath("lines.txt")),
                 QByteArray("a = (3;1)\r\n"
                            "\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0 {(4;4)}\r\n"));
    }

    // Qt Test calls defaultSuffix() once for each row added here: a name without an extension gets
    // .doc, one with an extension stays as typed.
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
        // A new folder for each row, so the listing below can require exactly one file and would
        // also show a stray one saved under the bare name.
        QTemporaryDir here;
        showAndSave({"x"}, here.path(), typed);
        QCOMPARE(QDir(here.path()).entryList(QDir::Files), QStringList{saved});
        QCOMPARE(readAll(here.filePath(saved)), QByteArray("x\r\n"));
    }

    void savesWhatWasTyped() {
        QVERIFY(showing({"first line", "second"}, [&](QWidget* modal) {
            QVERIFY(activate(modal));
            memo()->setFocus();
            // From the end of the second line, Return starts a third paragraph; the typed words
            // therefore come out as a line of their own, with its own CR LF.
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
        // 300 letters are far wider than the 353 pixel memo, so the line is wrapped on screen.
        // Those wraps are layout, not characters, and must not turn into line ends in the file.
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
                // A name is typed before cancelling, so an empty folder afterwards comes from
                // Escape and not from the lack of a name.
                typeText("report");
                QTest::keyClick(focused, Qt::Key_Escape);
                QVERIFY(!dialog->isVisible());
            });
        }));
        QVERIFY(dialogSeen);
        // Lists folders and files alike, so anything left behind by the cancelled save would be
        // noticed.
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {});
        QCOMPARE(memo()->toPlainText(), QString("text"));
    }

    // The dialog asks before replacing a file; the answer decides.
    void overwriteIsConfirmed_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("afterwards");
        // The button is stored as a plain int, a type the data table knows without registration,
        // and cast back when the question is answered.
        QTest::newRow("No keeps the old file") << int(QMessageBox::No) << QByteArray("old\r\n");
        QTest::newRow("Yes replaces it") << int(QMessageBox::Yes) << QByteArray("new\r\n");
    }
    void overwriteIsConfirmed() {
        QFETCH(int, answer);
        QFETCH(QByteArray, afterwards);
        QTemporaryDir here;
        const QString name = here.filePath("existing.doc");
        {
            // The inner scope closes the file, so its contents are on disk before the dialog looks
            // at the folder.
            QFile old(name);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        bool asked = false;
        QVERIFY(showing({"new"}, [&](QWidget*) {
            QVERIFY(pressSave([&](QWidget* dialog) {
                typeName(dialog, here.path(), "existing.doc");
                // A third modal level: report window, save dialog, question. Typing and Enter are
                // separate here, because the Enter key is what opens the question and has to be
                // the action withModal watches.
                asked =
                    withModal([&] { QTest::keyClick(focused, Qt::Key_Return); },
                              [&](QWidget* box) {
                                  auto* question = qobject_cast<QMessageBox*>(box);
                                  QVERIFY(question != nullptr);
                                  question->button(QMessageBox::StandardButton(answer))->click();
                              });
            }));
        }));
        // Tells a kept file from a question that never came: with the answer No, the contents
        // alone would look the same.
        QVERIFY(asked);
        QCOMPARE(readAll(name), afterwards);
    }

    void failureShowsErrorBoxAndKeepsMemo() {
        // The error box opens after the save dialog has closed, with nothing left to watch it
        // inside pressSave; this poll closes it, or the report window would stay blocked behind
        // it.
        LaterBox later;
        QVERIFY(showing({"kept text"}, [&](QWidget*) {
            QVERIFY(pressSave(
                [&](QWidget* dialog) { enterName(dialog, folder.path(), "missing/report"); }));
        }));
        const vectors::test::SeenBox& box = later.seen;
        QVERIFY(box.seen);
        // The subfolder was never made, so the file can't be created. The path in the message
        // already has the added suffix: "missing/report" was typed, "missing/report.doc" is
        // reported.
        QCOMPARE(box.text, "Cannot create file \"" + folder.filePath("missing/report.doc") +
                               "\". No such file or directory.");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(memo()->toPlainText(), QString("kept text"));
    }
};

// The main window's "Показать вычисления" buttons, with the three windows made as the program
// makes them: the memo holds the core's report for the stored values and the result field.
class TestReportFromMainWindow : public QObject {
    Q_OBJECT

private:
    // Comes before form1, so it is destroyed after the windows that were built on it.
    vectors::SharedValues values;
    std::unique_ptr<vectors::ui::TForm1> form1;
    TForm2* form2 = nullptr;

    template <typename T> T* child(const char* name) const { return form1->findChild<T*>(name); }

    // Presses the button and returns the memo's text while the window is open.
    QString reportShownBy(const char* buttonName) {
        QWidget* seen = nullptr;
        QString text;
        const bool shown =
            withModal([&] { QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton); },
                      [&](QWidget* modal) {
                          seen = modal;
                          text = form2->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                      });
        // A window other than form2 counts as a failure too, and the returned sentence appears in
        // the failed comparison.
        if (!shown || seen != form2) {
            return "<the calculations window did not open>";
        }
        return text;
    }

    static QString joined(const ReportLines& lines) {
        QStringList texts;
        for (const std::string& line : lines) {
            texts << QString::fromStdString(line);
        }
        return texts.join(u'\n');
    }

private slots:
    void init() {
        // Overwrites the object in place, so no calculation is carried over from the previous
        // test; cleanup() has already destroyed the windows that used it.
        values = vectors::SharedValues{};
        form1 = std::make_unique<vectors::ui::TForm1>(values);
        form2 = new TForm2(form1.get());
        auto* form3 = new vectors::ui::TForm3(values, form1.get());
        form1->setOtherWindows(form2, form3);
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    }
    void cleanup() { form1.reset(); }

    void spaceReportAfterCalculation() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
        for (int i = 0; i < 6; ++i) {
            // Fills in 1 to 6, so the sum is (1+4; 2+5; 3+6) = (5;7;9).
            child<QLineEdit>(fields[i])->setText(QString::number(i + 1));
        }
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("(5;7;9)"));

        const QString expected =
            joined(vectors::buildSpaceReport(vectors::Operation::Sum, values, "(5;7;9)"));
        // Makes sure the expected text itself quotes the result; otherwise two reports that both
        // lack it would compare as equal.
        QVERIFY(expected.contains("(5;7;9)"));
        QCOMPARE(reportShownBy("Button2"), expected);
        QCOMPARE(reportShownBy("Button2"), expected); // shown once, not appended
    }

    void planeReportAfterCalculation() {
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
        child<QLineEdit>("Edit13")->setText("3");
        child<QLineEdit>("Edit14")->setText("1");
        child<QLineEdit>("Edit15")->setText("1");
        child<QLineEdit>("Edit16")->setText("3");
        QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
        // The operation is the one the form starts with: (3+1; 1+3) = (4;4).
        QCOMPARE(child<QLineEdit>("Edit12")->text(), QString("(4;4)"));
        QCOMPARE(reportShownBy("Button4"),
                 joined(vectors::buildPlaneReport(vectors::Operation::Sum, values, "(4;4)")));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestUnit2 window;
    TestReportFromMainWindow fromMain;
    int failed = QTest::qExec(&window, argc, argv);
    // The failures of both classes are added up, so the exit code is zero only if both passed, and
    // the second runs even when the first has failed.
    failed += QTest::qExec(&fromMain, argc, argv);
    return failed;
}

#include "test_unit2.moc"
