// The report's unsaved text over the end of a run: the recovery file's place and format, its text
// read back character for character, damaged and unreadable files told apart and moved aside
// (never removed); then, with the windows made as the program makes them, the edit kept when the
// program is ended and the question that offers it back at the next start. XDG_STATE_HOME names
// a temporary folder of each test.

#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "report_window/Unit2.h"
#include "report_window/report_file.h"
#include "report_window/report_recovery.h"
#include "shared/application_title.h"
#include "startup/program_windows.h"
#include "support/file_dialog_typing.h"
#include "support/modal_steps.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using namespace vectors::test;
using vectors::ui::RecoveryFile;

namespace {

// The C library's text for an error as the program words it: without a final period.
QString systemText(int error) {
    // Asked of strerror and not spelled out, so that the expected reason follows the C library and
    // its language. The loop takes off several final periods as well as one, and stops at an empty
    // text.
    QString text = QString::fromUtf8(std::strerror(error));
    while (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// Lets a failed comparison show a word in place of a number. The switch has no default, so a
// compiler can warn when a state is added; "?" equals none of the names the tests expect.
QString stateName(RecoveryFile::State state) {
    switch (state) {
    case RecoveryFile::State::Missing:
        return "missing";
    case RecoveryFile::State::Read:
        return "read";
    case RecoveryFile::State::Damaged:
        return "damaged";
    case RecoveryFile::State::Unreadable:
        return "unreadable";
    }
    return "?";
}

// A recovery file's bytes put together field by field, so that a test can get any one wrong.
QByteArray recoveryBytes(const QByteArray& body, const QByteArray& length, const QByteArray& hash,
                         const QByteArray& magic = "vectors-unsaved-report",
                         const QByteArray& version = "1") {
    // The format is one header line of four fields with single blanks between them, ended by LF,
    // then the text with nothing after it. For "abcde" that is "vectors-unsaved-report 1 5 ", 64
    // hex digits, LF and "abcde". The fields go in unchecked, so length and hash need not fit the
    // body.
    return magic + ' ' + version + ' ' + length + ' ' + hash + '\n' + body;
}

// toHex gives 64 lowercase digits, the form the file requires; the row with the digest in capitals
// counts as damaged.
QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The names in a folder, hidden ones included.
QStringList namesIn(const QString& folder) {
    // QDir::System is needed to list entries such as a FIFO, which AllEntries leaves out. A folder
    // that does not exist gives an empty list too, so an empty result does not prove that the
    // folder is there.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

// A name a damaged file is moved aside to: the file's name, ".damaged-", a time stamp, and a
// number should that name have been taken.
const QRegularExpression asideName(R"(^unsaved-report\.damaged-\d{8}-\d{6}(-\d+)?$)");

// Texts as the memo may hold them.
void addTextRows() {
    // Shared by textComesBackWhole, which tests the file alone, and restored, which sends the same
    // texts through the memo. A row added here must therefore be a text that the memo gives back
    // unchanged.
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << QString("a");
    QTest::newRow("a report with a typed line")
        << QString("a = (3;1)\nb = (1;3)\nРезультат: {(4;4)}\nмоя заметка");
    QTest::newRow("no-break space") << QString("a\u00A0=\u00A0(3;1)");
    QTest::newRow("line separator within a line") << QString("a\u2028b");
    // An empty text is still a text: its file has a header and no body, and must read back as
    // "read", not as missing or damaged.
    QTest::newRow("empty") << QString();
    QTest::newRow("only line breaks") << QString("\n\n");
    QTest::newRow("a blank at the end of a line") << QString("a \nb\t");
    // Characters of four bytes in UTF-8 that take two UTF-16 units in a QString; counting units or
    // splitting a pair would spoil them.
    QTest::newRow("beyond the basic plane")
        << QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9D\x94\xB8");
}

} // namespace

// Tests the functions of the recovery file without any window. Each test and each data row gets a
// new state folder from init, so files left by one are not seen by the next.
class TestRecoveryFile : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> state;
    QString path;

private slots:
    void init() {
        state = std::make_unique<QTemporaryDir>();
        QVERIFY(state->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
        path = state->filePath("vectors/unsaved-report");
        // Made beforehand because many tests put their own file, folder or FIFO at the path
        // directly, without saveRecoveryFile, which would make the folder itself.
        QVERIFY(QDir(state->path()).mkpath("vectors"));
    }
    void cleanup() { state.reset(); }

    // An absolute setting is used, with or without a final slash; an empty, relative or unset one
    // gives way to .local/state in the home folder. Just the path is asked for, so nothing is
    // created in /tmp/state.
    void placeFollowsTheStateFolder_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("used");
        QTest::newRow("absolute") << QByteArray("/tmp/state") << true;
        QTest::newRow("absolute with a final slash") << QByteArray("/tmp/state/") << true;
        QTest::newRow("empty: the home's") << QByteArray("") << false;
        QTest::newRow("relative, so ignored: the home's") << QByteArray("state") << false;
        QTest::newRow("unset: the home's") << QByteArray() << false;
    }
    void placeFollowsTheStateFolder() {
        QFETCH(QByteArray, setting);
        QFETCH(bool, used);
        const QByteArray home = qgetenv("HOME");
        // The home is pointed at the test's folder so that the expected path is known. It is put
        // back before the comparison, which returns on failure; XDG_STATE_HOME needs no such care,
        // since init sets it again for the next row.
        qputenv("HOME", QFile::encodeName(state->path()));
        // A null QByteArray stands for "unset" and an empty one for "set to nothing"; isEmpty()
        // would treat the two rows alike and leave the second case untested.
        if (setting.isNull()) {
            qunsetenv("XDG_STATE_HOME");
        } else {
            qputenv("XDG_STATE_HOME", setting);
        }
        const QString found = vectors::ui::reportRecoveryPath();
        qputenv("HOME", home);
        QCOMPARE(found, used ? QString("/tmp/state/vectors/unsaved-report")
                             : state->path() + "/.local/state/vectors/unsaved-report");
    }

    // The header's fields against digests told by another program (sha256sum).
    void headerLine_data() {
        // The length counts UTF-8 bytes, not characters: the Cyrillic text has 12 characters, but
        // 10 bytes, one LF and 12 bytes make 23. The line break inside the text stays a single LF,
        // unlike in the saved report.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("abcde") << QString("abcde")
                               << QByteArray("vectors-unsaved-report 1 5 36bbe50ed96841d10443bcb6"
                                             "70d6554f0a34b761be67ec9c4a8ad2c0c44ca42c\nabcde");
        QTest::newRow("Cyrillic over two lines")
            << QString("текст\nотчёта")
            << QByteArray("vectors-unsaved-report 1 23 b04f92c2eaf650c1a8a3c99b21b7a47db302ea74"
                          "51cce16662acf447cdfe44fa\n") +
                   QString("текст\nотчёта").toUtf8();
    }
    void headerLine() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(vectors::ui::recoveryFileBytes(text), bytes);
    }

    // Saved, then read: the same text, character for character.
    void textComesBackWhole_data() {
        addTextRows();
        // These rows are for the file alone. A QPlainTextEdit turns carriage returns into its own
        // line breaks, so the restored test, which shares the other rows, could not get them back.
        QTest::newRow("carriage returns") << QString("a\r\nb\rc");
        // 524288 letters of two bytes each make 1048576 bytes, too many to count on a single read
        // or write call to take them whole.
        QTest::newRow("a megabyte of Cyrillic") << QString(1 << 19, u'ж');
    }
    void textComesBackWhole() {
        QFETCH(QString, text);
        // Saved first so that the second save has something to replace. Most rows are shorter than
        // this text, and any remainder of it would show in the byte comparison.
        vectors::ui::saveRecoveryFile(path, "an older text, replaced whole");
        vectors::ui::saveRecoveryFile(path, text);
        const RecoveryFile found = vectors::ui::readRecoveryFile(path);
        QCOMPARE(stateName(found.state), QString("read"));
        QCOMPARE(found.text, text);
        QCOMPARE(readAll(path), vectors::ui::recoveryFileBytes(text));
        // No temporary file may stay beside the saved one.
        QCOMPARE(namesIn(state->filePath("vectors")), QStringList{"unsaved-report"});
    }

    // The missing folders are made on the way, for the user alone.
    void foldersAreMadeForTheUserAlone() {
        const QString deep = state->filePath("new/state/vectors/unsaved-report");
        vectors::ui::saveRecoveryFile(deep, "text");
        QCOMPARE(vectors::ui::readRecoveryFile(deep).text, QString("text"));
        // Checks the folders that the save had to make, not just the last one. The mask 07777
        // takes in the set-id and sticky bits as well, so the mode must be exactly 0700.
        for (const char* folder : {"new", "new/state", "new/state/vectors"}) {
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(state->filePath(folder)).constData(), &status), 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
    }

    void aFileInTheFoldersPlaceFails() {
        QVERIFY(writeAll(state->filePath("blocked"), "a file"));
        const QString blocked = state->filePath("blocked/vectors/unsaved-report");
        // The message has to name the recovery file itself, though it is a folder above it that
        // cannot be made. The text after the name is the system's reason and is not compared here.
        const QString message = QString::fromStdString(
            saveFailureMessage([&] { vectors::ui::saveRecoveryFile(blocked, "text"); }));
        QVERIFY2(message.startsWith("Cannot create file \"" + blocked + "\". "),
                 qPrintable(message));
        QCOMPARE(readAll(state->filePath("blocked")), QByteArray("a file"));
    }

    // init has made the folder, so the file alone is missing. This ordinary state must stay apart
    // from "unreadable", which would bring up a warning at the start.
    void missingFileIsNothingToOffer() {
        QCOMPARE(stateName(vectors::ui::readRecoveryFile(path).state), QString("missing"));
    }

    // Anything but a file exactly as written is damaged, whatever part of it is wrong.
    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray body = QString("текст\nотчёта").toUtf8();
        const QByteArray length = QByteArray::number(body.size());
        const QByteArray hash = sha256(body);
        // The rows below start from this file and spoil one thing at a time. It is checked to be
        // valid first; otherwise they could be refused for a reason they all share, and would
        // prove nothing.
        const QByteArray valid = recoveryBytes(body, length, hash);
        QString text;
        QVERIFY(vectors::ui::recoveryText(valid, text));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut before its line end") << valid.left(valid.indexOf('\n'));
        QTest::newRow("another magic")
            << recoveryBytes(body, length, hash, "vectors-unsaved-rep0rt");
        QTest::newRow("version 2")
            << recoveryBytes(body, length, hash, "vectors-unsaved-report", "2");
        // The body has 23 bytes, so this row says 22 and the next 24. The length must match
        // exactly; a reader that took the stated number of bytes and ignored the rest would let
        // this one pass.
        QTest::newRow("length one short")
            << recoveryBytes(body, QByteArray::number(body.size() - 1), hash);
        QTest::newRow("length one more")
            << recoveryBytes(body, QByteArray::number(body.size() + 1), hash);
        // A sign or a leading zero gives the same number to a lenient parser, but the program does
        // not write lengths so, and anything not exactly as written counts as damaged.
        QTest::newRow("length with a sign") << recoveryBytes(body, "+" + length, hash);
        QTest::newRow("length with a leading zero") << recoveryBytes(body, "0" + length, hash);
        // About 10^19, beyond the largest signed 64-bit number, roughly 9.22 * 10^18, so a
        // conversion that did not check for overflow would go wrong here.
        QTest::newRow("length of 20 digits") << recoveryBytes(body, "10000000000000000023", hash);
        QTest::newRow("length not a number") << recoveryBytes(body, "x", hash);
        QTest::newRow("a fifth field") << recoveryBytes(body, length, hash + " 1");
        // The extra blank makes an empty field; splitting that skips empty parts would hide it.
        QTest::newRow("two blanks between fields") << recoveryBytes(body, " " + length, hash);
        // The CR stays at the end of the digest, which then has 65 characters.
        QTest::newRow("header ended by CR LF") << recoveryBytes(body, length, hash + "\r");
        QTest::newRow("text cut by a byte") << valid.chopped(1);
        QTest::newRow("a byte more") << valid + "x";
        QByteArray changed = valid;
        // The third byte from the end is the second byte of the letter "т", 0x82, and becomes
        // 0x83, which makes it "у". The text is still valid UTF-8 of the same length, so the
        // digest alone can tell.
        changed[changed.size() - 3] = changed[changed.size() - 3] ^ 1;
        QTest::newRow("a bit of the text changed") << changed;
        QTest::newRow("digest in capitals") << recoveryBytes(body, length, hash.toUpper());
        QTest::newRow("digest of another text") << recoveryBytes(body, length, sha256("other"));
        // Length and digest agree with the body here, so the check of the encoding itself must
        // refuse it. Lenient decoding would put replacement characters into the user's text
        // without a word.
        const QByteArray notUtf8 = "a\xFF\xFE";
        QTest::newRow("not UTF-8, length and digest matching")
            << recoveryBytes(notUtf8, QByteArray::number(notUtf8.size()), sha256(notUtf8));
        // UTF-8 does not allow surrogates to be encoded, though the three bytes have the shape of
        // a valid sequence.
        const QByteArray surrogate = "\xED\xA0\x80";
        QTest::newRow("an encoded surrogate, length and digest matching")
            << recoveryBytes(surrogate, "3", sha256(surrogate));
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        // A refused file must leave the caller's text as it was, so the variable starts with a
        // value that a partial result would overwrite.
        QString text = "untouched";
        QVERIFY(!vectors::ui::recoveryText(bytes, text));
        QCOMPARE(text, QString("untouched"));
        // The same bytes again, by way of the disk: readRecoveryFile must say "damaged" for them,
        // for the empty file too, which is there and so is not "missing".
        QVERIFY(writeAll(path, bytes));
        QCOMPARE(stateName(vectors::ui::readRecoveryFile(path).state), QString("damaged"));
    }

    void unreadableFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The folder's reason is the system's own error text, while a FIFO raises no error by
        // itself and gets the program's wording.
        QTest::newRow("a folder") << "folder" << systemText(EISDIR);
        // Read without waiting for a writer that never comes.
        QTest::newRow("a FIFO") << "fifo" << QString("это не обычный файл");
    }
    void unreadableFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray name = QFile::encodeName(path);
        // mkdir and mkfifo both return 0 on success, so one comparison serves the two kinds. Both
        // need the name to be free, which it is, since init makes just the folder above it.
        QCOMPARE(kind == "folder" ? ::mkdir(name.constData(), 0700)
                                  : ::mkfifo(name.constData(), 0600),
                 0);
        const RecoveryFile found = vectors::ui::readRecoveryFile(path);
        QCOMPARE(stateName(found.state), QString("unreadable"));
        QCOMPARE(found.reason, reason);
    }

    // A file the user may not read, as a user who is not root.
    void fileWithoutReadPermission() {
        // Both folders must let the other user through. With either closed, the same EACCES would
        // come from the folder, and the test would pass without trying the file's own mode.
        QVERIFY(::chmod(QFile::encodeName(state->path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(state->filePath("vectors")).constData(), 0755) == 0);
        vectors::ui::saveRecoveryFile(path, "text");
        // Set here explicitly, so that the test does not depend on the mode the save gives the
        // file or on the umask.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        const QString problem = inChild([&]() -> std::string {
            if (std::string failed = becomeUser(unprivilegedId); !failed.empty()) {
                return failed;
            }
            const RecoveryFile found = vectors::ui::readRecoveryFile(path);
            // The two results are joined, so a wrong state does not hide a wrong reason; both
            // empty means success.
            return mismatch("state", stateName(found.state).toStdString(), "unreadable") +
                   mismatch("reason", found.reason.toStdString(), systemText(EACCES).toStdString());
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void movedAsideWhole() {
        const QByteArray bytes = "damaged \xFF bytes";
        QVERIFY(writeAll(path, bytes));
        QString reason;
        // Returns the full new path, or an empty string with the cause in reason. The file must
        // stay in its folder, with its bytes untouched even where they are not valid text.
        const QString aside = vectors::ui::keepRecoveryFileAside(path, reason);
        QVERIFY2(!aside.isEmpty(), qPrintable(reason));
        QCOMPARE(QFileInfo(aside).absolutePath(), state->filePath("vectors"));
        QVERIFY2(asideName.match(QFileInfo(aside).fileName()).hasMatch(), qPrintable(aside));
        QCOMPARE(namesIn(state->filePath("vectors")), QStringList{QFileInfo(aside).fileName()});
        QCOMPARE(readAll(aside), bytes);
    }

    // A name already taken, this second's or the next one's, is never replaced.
    void movedAsideBesideAnEarlierOne() {
        // The clock may pass to the next second between this line and the call, so the names for
        // both are taken: if now is 12:00:00, those ending in 120000 and 120001. Whichever one the
        // call picks is in use, and it must go on to "-2".
        const QDateTime now = QDateTime::currentDateTime();
        QStringList taken;
        for (const QDateTime& time : {now, now.addSecs(1)}) {
            taken << path + ".damaged-" + time.toString("yyyyMMdd-HHmmss");
            QVERIFY(writeAll(taken.back(), "earlier"));
        }
        QVERIFY(writeAll(path, "later"));
        QString reason;
        const QString aside = vectors::ui::keepRecoveryFileAside(path, reason);
        QVERIFY2(aside.endsWith("-2"), qPrintable(aside + reason));
        // Without its "-2" the new name must be one of the two taken, which shows that the number
        // was added because of a clash.
        QVERIFY(taken.contains(aside.chopped(2)));
        QCOMPARE(readAll(aside), QByteArray("later"));
        for (const QString& earlier : taken) {
            QCOMPARE(readAll(earlier), QByteArray("earlier"));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // In a folder the user may not write to, the file stays where it is, and the reason is told.
    void notMovedAsideStays() {
        // The folders let the other user in but can be written to by their owner alone. A rename
        // needs the right to write to the folder, whatever the file's mode, so it must fail with
        // EACCES and leave the file under its own name.
        QVERIFY(::chmod(QFile::encodeName(state->path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(state->filePath("vectors")).constData(), 0755) == 0);
        QVERIFY(writeAll(path, "damaged"));
        const QString problem = inChild([&]() -> std::string {
            if (std::string failed = becomeUser(unprivilegedId); !failed.empty()) {
                return failed;
            }
            QString reason;
            const QString aside = vectors::ui::keepRecoveryFileAside(path, reason);
            return mismatch("new name", aside.toStdString(), "") +
                   mismatch("reason", reason.toStdString(), systemText(EACCES).toStdString());
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(namesIn(state->filePath("vectors")), QStringList{"unsaved-report"});
        QCOMPARE(readAll(path), QByteArray("damaged"));
    }
};

// The windows as the program makes them: the edit kept when the program is ended, and offered
// at the next start.
class TestRecoveryAtStart : public QObject {
    Q_OBJECT

private:
    // The state folder has to outlive the windows, which keep and look for the report in it;
    // cleanup therefore resets the windows first.
    std::unique_ptr<QTemporaryDir> state;
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    QString path;

    vectors::ui::TForm2& form2() { return windows->form2(); }
    QPlainTextEdit* memo() { return control<QPlainTextEdit>(&form2(), "Memo1"); }

    // A fresh start of the program's windows.
    void restart() {
        // The old windows go before the new ones are made, so that nothing in memory passes from
        // one run to the next and a text can come through the recovery file alone. References from
        // form2() and memo() do not survive this call.
        windows.reset();
        windows = shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }

    // Shows a report and types `typed` at its end, or nothing when it is empty.
    void showAndEdit(const QString& typed) {
        // The first callable opens the calculations window, and the step works in it and closes
        // it; the names of the windows that came are returned. Having just "TForm2" there also
        // shows that closing brought up no question, even after an edit.
        const QStringList seen = ModalSteps::run(
            [&] {
                form2().showReport({"a = (3;1)", "Результат: {(4;4)}"});
            },
            {[&](QWidget* window) {
                if (!typed.isEmpty()) {
                    QVERIFY(activate(window));
                    memo()->setFocus();
                    memo()->moveCursor(QTextCursor::End);
                    QTest::keyClick(focused, Qt::Key_Return);
                    typeText(typed);
                }
                // Closing the window keeps the memo's text and the unsaved edit, which the tests
                // go on to pass to keepUnsavedReport.
                static_cast<QDialog*>(window)->reject();
            }});
        QCOMPARE(seen, QStringList{"TForm2"});
    }

    // Offers what the recovery file holds; `steps` handle the windows that come.
    QStringList offer(std::vector<ModalSteps::Step> steps) {
        // The returned list names the windows in the order they came, so an empty one means that
        // nothing was shown.
        return ModalSteps::run([&] { windows->offerRecoveredReport(); }, std::move(steps));
    }

private slots:
    void init() {
        state = std::make_unique<QTemporaryDir>();
        QVERIFY(state->isValid());
        // Set before the windows are made, so that they find this folder whenever they ask for it.
        // The folder "vectors" is not made here, unlike in the other class: some tests check that
        // it stays absent or put a file in its place.
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
        path = state->filePath("vectors/unsaved-report");
        restart();
    }
    void cleanup() {
        windows.reset();
        state.reset();
    }

    void nothingToOffer() {
        QCOMPARE(offer({}), QStringList());
        QCOMPARE(memo()->toPlainText(), QString());
    }

    // Ended with an edit: the memo's text, whole, in the recovery file; without one, nothing.
    void endedWithOrWithoutAnEdit_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("not edited") << QString();
        // The no-break space shows whether the text is kept from the raw document;
        // QPlainTextEdit::toPlainText would turn it into a plain blank.
        QTest::newRow("edited") << QString("моя\u00A0заметка");
    }
    void endedWithOrWithoutAnEdit() {
        QFETCH(QString, typed);
        showAndEdit(typed);
        // The result is 0 both when the edit was kept and when there was none to keep;
        // keepingFails shows the 1.
        QCOMPARE(windows->keepUnsavedReport(), 0);
        if (typed.isEmpty()) {
            // Without an edit not even the folder "vectors" is made.
            QCOMPARE(namesIn(state->path()), QStringList());
            return;
        }
        const RecoveryFile found = vectors::ui::readRecoveryFile(path);
        QCOMPARE(stateName(found.state), QString("read"));
        QCOMPARE(found.text, "a = (3;1)\nРезультат: {(4;4)}\n" + typed);
    }

    // An earlier run's file is left alone when there is nothing new to keep.
    void notEditedLeavesAnEarlierFile() {
        vectors::ui::saveRecoveryFile(path, "earlier");
        showAndEdit({});
        // A run without an edit must neither overwrite nor remove the file, which may hold a text
        // from an earlier run that has not been offered yet.
        QCOMPARE(windows->keepUnsavedReport(), 0);
        QCOMPARE(vectors::ui::readRecoveryFile(path).text, QString("earlier"));
    }

    // The edit cannot be kept when the state folder cannot be made: status 1, said on the
    // standard error.
    void keepingFails() {
        // With a file where the folder should be, the save cannot make its path. That file is
        // somebody's data as well and must come through unchanged.
        QVERIFY(writeAll(state->filePath("vectors"), "a file in the folder's place"));
        showAndEdit("заметка");
        QCOMPARE(windows->keepUnsavedReport(), 1);
        QCOMPARE(readAll(state->filePath("vectors")), QByteArray("a file in the folder's place"));
    }

    // The question, and what restoring puts into the calculations window: the text character for
    // character, as an unsaved edit (marked, asked for before it goes).
    void restored_data() { addTextRows(); }
    void restored() {
        QFETCH(QString, text);
        // The file is written directly, so the test covers the restoring half on its own;
        // restoredTextSavesAsBefore goes through both halves.
        vectors::ui::saveRecoveryFile(path, text);
        QStringList buttons;
        QString shown;
        QString title;
        bool unsaved = false;
        const QStringList seen =
            offer({[&](QWidget* box) {
                       for (QAbstractButton* button : qobject_cast<QMessageBox*>(box)->buttons()) {
                           buttons << button->text();
                       }
                       QVERIFY(clickBoxButton(box, "Восстановить"));
                   },
                   [&](QWidget* window) {
                       // Read while the window is open and compared after run() has returned,
                       // because a failing QCOMPARE in a step would leave just the step, not the
                       // test. memoText() has to give back no-break spaces and U+2028, since the
                       // rows contain both.
                       shown = form2().memoText();
                       title = window->windowHandle()->title();
                       unsaved = form2().hasUnsavedEdit();
                       static_cast<QDialog*>(window)->reject();
                   }});
        QCOMPARE(seen, (QStringList{"Восстановить несохранённый текст отчёта?", "TForm2"}));
        // Sorted because the order in which the box lists its buttons is not what is tested.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Восстановить", "Не восстанавливать"}));
        QCOMPARE(shown, text);
        QCOMPARE(title, QString("Вычисления*"));
        QVERIFY(unsaved);
        // The file goes once its text is in the memo. From then on the text exists just as an
        // unsaved edit, which is why the window must be marked and hasUnsavedEdit() true.
        QCOMPARE(namesIn(state->filePath("vectors")), QStringList());
        // Offered once: the file is gone.
        QCOMPARE(offer({}), QStringList());
    }

    void answeredByKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("restores");
        QTest::newRow("Enter restores") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape declines") << int(Qt::Key_Escape) << false;
    }
    void answeredByKey() {
        QFETCH(int, key);
        QFETCH(bool, restores);
        vectors::ui::saveRecoveryFile(path, "kept");
        QStringList expected{"Восстановить несохранённый текст отчёта?"};
        if (restores) {
            expected << "TForm2";
        }
        // Both rows pass two steps. After Escape no second window comes and the second step is not
        // used, which the shorter expected list confirms.
        const QStringList seen =
            offer({[&](QWidget* box) {
                       QVERIFY(activate(box));
                       QTest::keyClick(focused, Qt::Key(key));
                   },
                   [](QWidget* window) { static_cast<QDialog*>(window)->reject(); }});
        QCOMPARE(seen, expected);
        QCOMPARE(memo()->toPlainText(), QString(restores ? "kept" : ""));
        // Either answer uses up the file; the folder itself remains.
        QCOMPARE(namesIn(state->filePath("vectors")), QStringList());
    }

    // Declined: the text is let go, the file removed, the calculations window not shown.
    void declined() {
        vectors::ui::saveRecoveryFile(path, "let go");
        const QStringList seen =
            offer({[](QWidget* box) { QVERIFY(clickBoxButton(box, "Не восстанавливать")); }});
        QCOMPARE(seen, QStringList{"Восстановить несохранённый текст отчёта?"});
        QCOMPARE(memo()->toPlainText(), QString());
        // A declined text must not count as an edit, or the end of this run could write it back to
        // the recovery file and the next start would ask again.
        QVERIFY(!form2().hasUnsavedEdit());
        QCOMPARE(namesIn(state->filePath("vectors")), QStringList());
    }

    // A damaged or unreadable file: a message that says where it went, no question, and the
    // file kept aside as it was.
    void damagedOrUnreadable_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("a folder in its place") << "folder";
    }
    void damagedOrUnreadable() {
        QFETCH(QString, kind);
        // The header promises 10 bytes for the five letters and 9 are left, so the file reads as
        // damaged.
        const QByteArray bytes = vectors::ui::recoveryFileBytes("текст").chopped(1);
        QVERIFY(QDir(state->path()).mkpath("vectors"));
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(writeAll(path, bytes));
        }
        QString message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        // The box is read before its button is clicked, since the click closes it. Returning
        // without a click would leave offerRecoveredReport waiting.
        const QStringList seen = offer({[&](QWidget* box) {
            message = qobject_cast<QMessageBox*>(box)->text();
            icon = qobject_cast<QMessageBox*>(box)->icon();
            title = box->windowTitle();
            qobject_cast<QMessageBox*>(box)->buttons().value(0)->click();
        }});
        QCOMPARE(seen.size(), 1);
        // The new name holds a time stamp and cannot be known beforehand. It is taken from the
        // folder, checked against the pattern and then used to build the expected message, so the
        // message must name the file that is really there.
        const QStringList names = namesIn(state->filePath("vectors"));
        QCOMPARE(names.size(), 1);
        QVERIFY2(asideName.match(names[0]).hasMatch(), qPrintable(names[0]));
        const QString aside = state->filePath("vectors/" + names[0]);
        // An unreadable file has a reason, which goes in brackets; a damaged one has none to give.
        const QString what =
            kind == "folder" ? "не читается (" + systemText(EISDIR) + ")." : QString("повреждён.");
        QCOMPARE(message, "Несохранённый текст отчёта не восстановлен: файл «" + path + "» " +
                              what + " Файл сохранён под именем «" + aside + "».");
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(title, vectors::ui::applicationTitle());
        // A folder is moved aside by its name like a file and must still be a folder afterwards.
        if (kind == "folder") {
            QVERIFY(QFileInfo(aside).isDir());
        } else {
            QCOMPARE(readAll(aside), bytes);
        }
        QCOMPARE(memo()->toPlainText(), QString());
    }

    // Kept at the end of one run, restored at the start of the next and saved there: the saved
    // file is byte for byte the one the first run would have saved.
    void restoredTextSavesAsBefore() {
        const QString typed = "заметка\u00A0с пробелом";
        showAndEdit(typed);
        // What the first run would have saved, taken from the memo after its window was closed.
        // The raw text keeps the no-break space and separates paragraphs with U+2029, which
        // reportFileBytes turns into CR LF.
        const QByteArray before = vectors::ui::reportFileBytes(memo()->document()->toRawText());
        QCOMPARE(windows->keepUnsavedReport(), 0);
        // New windows with an empty memo, so the text saved below must have come from the recovery
        // file.
        restart();
        QTemporaryDir here;
        const QStringList seen = offer(
            {[](QWidget* box) { QVERIFY(clickBoxButton(box, "Восстановить")); },
             [&](QWidget* window) {
                 // The click does not return until the save dialog is closed. Putting it off lets
                 // this step end, so that the next one can deal with the dialog; the calculations
                 // window is closed after that.
                 later(window, [window] {
                     QTest::mouseClick(control<QPushButton>(window, "Button1"), Qt::LeftButton);
                     static_cast<QDialog*>(window)->reject();
                 });
             },
             [&](QWidget* dialog) { enterName(dialog, here.path(), "report"); }});
        QCOMPARE(seen, (QStringList{"Восстановить несохранённый текст отчёта?", "TForm2",
                                    "save dialog"}));
        // The name was entered as "report" and the file is "report.doc", so the ending is added on
        // the way.
        QCOMPARE(readAll(here.filePath("report.doc")), before);
        // Guards the comparison itself: had the no-break space been lost before the first run's
        // bytes were taken, both sides could agree on the wrong text.
        QVERIFY(before.endsWith(QString(typed + "\r\n").toUtf8()));
        QVERIFY(!form2().hasUnsavedEdit());
    }
};

// Runs both classes in one process with a QApplication, which the second needs for its windows. A
// failure in the first does not stop the second; the failures are added, and a sum other than 0
// reports them. Both classes get the same arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestRecoveryFile file;
    TestRecoveryAtStart atStart;
    int failed = QTest::qExec(&file, argc, argv);
    failed += QTest::qExec(&atStart, argc, argv);
    return failed;
}

#include "test_report_recovery.moc"
