// The saved report: its bytes, and that a failed save names the file and the system's reason and
// leaves the file it would have replaced whole.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report_window/report_file.h"
#include "startup/process_setup.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using namespace vectors::test;
using vectors::ui::reportFileBytes;
using vectors::ui::saveReportText;

namespace {

// The message saveReportText throws, or "<no failure>".
std::string saveFailureMessage(const QString& path, const QString& text) {
    // Qualified because the function being defined hides the one of the same name in
    // vectors::test, which takes a callable; an unqualified call would find just this two-argument
    // version.
    return vectors::test::saveFailureMessage([&] { saveReportText(path, text); });
}

} // namespace

// The tests share one temporary folder and keep apart by using different names in it. The name
// "missing" is used by two tests that need it absent, so no test may create it.
class TestReportFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    QString at(const QString& name) const { return folder.filePath(name); }
    // A folder under /tmp owned by the unprivileged user, for the tests that drop to it.
    QString unprivilegedFolder(const QString& name) {
        // Gives an empty string when the folder cannot be handed over, which the callers test with
        // isEmpty(). A failed mkpath ends the same way, since chown then finds nothing. Giving a
        // folder to another user takes root's rights.
        const QString path = at(name);
        QDir().mkpath(path);
        if (::chown(QFile::encodeName(path).constData(), unprivilegedId, unprivilegedId) != 0) {
            return {};
        }
        return path;
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so they can rely on the folder and its
    // mode.
    void initTestCase() {
        QVERIFY(folder.isValid());
        // The unprivileged user must be able to reach the folders made inside.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    }

    // The rule the rows spell out: a line break ends a line, and a last line without one is given
    // it. So "a\nb" and "a\nb\n" both come to the same six bytes, while an empty text has no line
    // and gives no bytes.
    void fileBytes_data() {
        QTest::addColumn<QString>("memoText");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty memo → empty file") << QString() << QByteArray();
        QTest::newRow("a⏎b → a CR LF b CR LF") << QString("a\nb") << QByteArray("a\r\nb\r\n");
        QTest::newRow("a⏎b⏎ → no extra empty line")
            << QString("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("one line") << QString("x") << QByteArray("x\r\n");
        QTest::newRow("lone line break → one empty line") << QString("\n") << QByteArray("\r\n");
        QTest::newRow("empty line inside kept")
            << QString("a\n\nb") << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("empty last line before the final break kept")
            << QString("a\n\n") << QByteArray("a\r\n\r\n");
        // QTextDocument's raw text has U+2029 between paragraphs and U+2028 for a soft break. Both
        // must become CR LF, because the raw text is what keeps no-break spaces, and it can then
        // be passed in unchanged.
        QTest::newRow("paragraph separators of the document")
            << QString("a\u2029b") << QByteArray("a\r\nb\r\n");
        QTest::newRow("soft line break of the document")
            << QString("a\u2028b") << QByteArray("a\r\nb\r\n");
        QTest::newRow("Cyrillic in UTF-8, no byte-order mark")
            << QString("Сумма") << QByteArray("\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0\r\n");
        QTest::newRow("blanks and no-break space kept")
            << QString(" a\u00A0 ") << QByteArray(" a\xC2\xA0 \r\n");
    }
    void fileBytes() {
        QFETCH(QString, memoText);
        QFETCH(QByteArray, bytes);
        QCOMPARE(reportFileBytes(memoText), bytes);
    }

    void savesNewFile() {
        const QString path = at("new.doc");
        saveReportText(path, QString("a = (1;2;3)\nСумма {(5;7;9)}"));
        // The expected bytes are written out, not taken from reportFileBytes, so a mistake there
        // cannot hide itself here.
        QCOMPARE(readAll(path),
                 QByteArray("a = (1;2;3)\r\n\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0 "
                            "{(5;7;9)}\r\n"));
    }

    void replacesLongerFileWhole() {
        const QString path = at("longer.doc");
        // 1000 bytes are replaced by 7, so a save that wrote over the start without cutting the
        // rest would leave 993 old bytes behind.
        QVERIFY(writeAll(path, QByteArray(1000, 'x')));
        saveReportText(path, "short");
        QCOMPARE(readAll(path), QByteArray("short\r\n"));
    }

    void emptyMemoEmptiesFile() {
        const QString path = at("emptied.doc");
        QVERIFY(writeAll(path, "old\r\n"));
        saveReportText(path, QString());
        // An empty report leaves a file of zero bytes in place and does not remove it, so
        // existence is checked apart from the contents.
        QVERIFY(QFile::exists(path));
        QCOMPARE(readAll(path), QByteArray());
    }

    void relativeNameSavedInCurrentFolder() {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        saveReportText("relative.doc", "r");
        // The current folder belongs to the whole process. It is put back before the comparison,
        // because a failing QCOMPARE returns at once and would leave the later tests in the wrong
        // folder.
        QDir::setCurrent(previous);
        QCOMPARE(readAll(at("relative.doc")), QByteArray("r\r\n"));
    }

    void missingFolder() {
        const QString path = at("missing/report.doc");
        QCOMPARE(saveFailureMessage(path, "text"), createFailureText(path, ENOENT));
        // Saving a report does not create missing folders, unlike saving the recovery file.
        QVERIFY(!QFileInfo::exists(at("missing")));
    }

    void messageNamesAbsoluteCleanPath() {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // The expected name follows by cleaning: "./" goes, "missing/.." cancels out, and
        // "missing/x.doc" is left, put under the current folder.
        const std::string message = saveFailureMessage("./missing/../missing/x.doc", "t");
        QDir::setCurrent(previous);
        QCOMPARE(message, createFailureText(at("missing/x.doc"), ENOENT));
    }

    void folderAsTarget() {
        const QString path = at("adir");
        QVERIFY(QDir().mkpath(path));
        // The parent folder exists and can be written to, so the reason has to come from the
        // target itself being a folder.
        QCOMPARE(saveFailureMessage(path, "t"), createFailureText(path, EISDIR));
        QVERIFY(QFileInfo(path).isDir());
    }

    void fileInPlaceOfFolder() {
        QVERIFY(writeAll(at("plain"), "p"));
        const QString path = at("plain/report.doc");
        // A file used as a folder gives ENOTDIR, which the message must keep apart from the ENOENT
        // of a missing folder.
        QCOMPARE(saveFailureMessage(path, "t"), createFailureText(path, ENOTDIR));
        QCOMPARE(readAll(at("plain")), QByteArray("p"));
    }

    // Root ignores file modes, so the check runs as an unprivileged user.
    void readOnlyExistingFileStaysWhole() {
        // The user owns the folder and may create and rename files in it, so replacing the file by
        // a rename would succeed whatever the file's mode. The test requires the save to respect
        // the read-only mode and refuse with EACCES, and the listing at the end shows a temporary
        // file left behind, if there is one.
        const QString work = unprivilegedFolder("readonly-file");
        QVERIFY(!work.isEmpty());
        const QString path = work + "/report.doc";
        QVERIFY(writeAll(path, "old report\r\n"));
        QVERIFY(::chown(QFile::encodeName(path).constData(), unprivilegedId, unprivilegedId) == 0);
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        // Empty text from the child means that nothing went wrong. The change of user has to stay
        // inside it, since later tests need root again for chown.
        const QString problem = inChild([&]() -> std::string {
            if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                return failed;
            }
            return mismatch("message", saveFailureMessage(path, "new text"),
                            createFailureText(path, EACCES));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), QByteArray("old report\r\n"));
        QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden), QStringList{"report.doc"});
    }

    void readOnlyFolder() {
        const QString work = unprivilegedFolder("readonly-folder");
        QVERIFY(!work.isEmpty());
        // Mode 0555 lets the owner enter and list the folder but not add a name, so the save fails
        // before any file exists.
        QVERIFY(::chmod(QFile::encodeName(work).constData(), 0555) == 0);
        const QString path = work + "/report.doc";

        const QString problem = inChild([&]() -> std::string {
            if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                return failed;
            }
            return mismatch("message", saveFailureMessage(path, "text"),
                            createFailureText(path, EACCES));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A file size limit lets the system store only the first part of the text, with no error
    // for the part it took; the rest fails with EFBIG, in a process that ignores SIGXFSZ as the
    // program's start-up makes it do (by default the signal ends the process). The save stops
    // there, the message gives the system's reason and the old file stays whole.
    void shortWriteKeepsOldFile() {
        const QString work = at("short-write");
        QVERIFY(QDir().mkpath(work));
        const QString path = work + "/report.doc";
        QVERIFY(writeAll(path, "old report\r\n"));

        const QString problem = inChild([&]() -> std::string {
            vectors::ui::setUpProcess(); // as main() does first
            // The text is 200 letters of two bytes plus CR LF, 402 bytes, of which 16 fit. The old
            // file was written before the limit was set, so the limit cannot touch it.
            const rlimit limit{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return "setrlimit failed";
            }
            // By now a file has been created and the writing fails, so the expected text is
            // writeFailureText, which takes no path, and not createFailureText.
            return mismatch("message", saveFailureMessage(path, QString(200, u'ж')),
                            writeFailureText(EFBIG));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), QByteArray("old report\r\n"));
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"report.doc"});
    }

    // Here 16 of 202 bytes fit and there is no old file to keep. The started file must go under
    // whatever name it was written, so the folder has to end up empty.
    void shortWriteOfNewFileLeavesNothing() {
        const QString work = at("short-write-new");
        QVERIFY(QDir().mkpath(work));
        const QString path = work + "/report.doc";

        const QString problem = inChild([&]() -> std::string {
            vectors::ui::setUpProcess(); // as main() does first
            const rlimit limit{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return "setrlimit failed";
            }
            return mismatch("message", saveFailureMessage(path, QString(200, u'x')),
                            writeFailureText(EFBIG));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

// The functions tested take strings and paths and show no window, so a QCoreApplication without a
// display is enough.
QTEST_GUILESS_MAIN(TestReportFile)
#include "test_report_file.moc"
