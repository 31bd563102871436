// The saved report: its bytes, and that a failed save names the file and the system's reason and
// leaves the file it would have replaced whole.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "report_file.h"
#include "ui_test_support.h"

using namespace vectors::test;
using vectors::ui::reportFileBytes;
using vectors::ui::SaveFailure;
using vectors::ui::saveReportText;

namespace {

constexpr uid_t unprivilegedId = 65534; // nobody / nogroup

// False means the file could not be opened or took fewer bytes than given; tests wrap the call in
// QVERIFY so that they do not go on with a wrong starting file.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The message saveReportText throws, or "<no failure>".
std::string saveFailureMessage(const QString& path, const QString& text) {
    // Only SaveFailure is turned into text. Another exception passes through, to be reported by
    // inChild when this runs in a child. A save that succeeds unexpectedly gives the placeholder,
    // which matches none of the expected messages.
    try {
        saveReportText(path, text);
    } catch (const SaveFailure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

// The system's text comes from the C library in the user's language, as the program asks for
// it: under Russian settings with the locale installed it is Russian.
std::string createFailureText(const QString& path, int error) {
    // The path goes in as given, so callers pass the absolute, clean form the message is expected
    // to hold.
    return "Cannot create file \"" + path.toStdString() + "\". " + std::strerror(error);
}

// Runs `check` in a forked child, which may drop privileges or limit itself without touching
// the test process. `check` returns an empty string when all is well, else what went wrong.
QString inChild(const std::function<std::string()>& check) {
    // channel[0] is the end to read from, channel[1] the end to write to. The child works on a
    // copy of memory, so nothing `check` changes in captured variables comes back: only the text
    // in the pipe and the exit status do.
    int channel[2];
    if (::pipe(channel) != 0) {
        return "pipe failed";
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return "fork failed";
    }
    if (pid == 0) {
        ::close(channel[0]);
        std::string problem;
        // An exception that got out of here would unwind into the child's copy of the test runner,
        // which would then carry on with the remaining tests.
        try {
            problem = check();
        } catch (const std::exception& e) {
            problem = std::string("unexpected exception: ") + e.what();
        }
        // A failed write is not handled here, because the exit status still tells the parent that
        // something went wrong. Leaving through _exit skips destructors and exit handlers;
        // otherwise the child's copy of the QTemporaryDir could delete the folder the parent is
        // still using.
        const ssize_t ignored = ::write(channel[1], problem.data(), problem.size());
        (void)ignored;
        ::_exit(problem.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    std::string problem;
    char buffer[512];
    // read returns 0 only once every write end is closed, which is why the parent has closed its
    // own copy first. Reading comes before waitpid because a child with more text than the pipe
    // holds would block in write while the parent waited for it.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        problem.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Reached when a signal ended the child, for example SIGXFSZ in the size limit tests if it
    // were not ignored.
    if (!WIFEXITED(status)) {
        return "child did not exit normally: " + QString::fromStdString(problem);
    }
    // A non-zero status without text means the message was lost on the way; an empty return would
    // count as success.
    if (WEXITSTATUS(status) != 0 && problem.empty()) {
        return "child failed";
    }
    return QString::fromStdString(problem);
}

// The group goes first: once the user id is no longer root's, the process may not change its
// group. Setting the real, effective and saved ids together leaves no way back, so this belongs
// only inside inChild.
std::string dropPrivileges() {
    if (::setresgid(unprivilegedId, unprivilegedId, unprivilegedId) != 0 ||
        ::setresuid(unprivilegedId, unprivilegedId, unprivilegedId) != 0) {
        return std::string("cannot drop privileges: ") + std::strerror(errno);
    }
    return {};
}

// Compares in the child, where QCOMPARE cannot report.
std::string mismatch(const char* what, const std::string& actual, const std::string& expected) {
    // Empty on a match, as inChild expects of a check.
    if (actual == expected) {
        return {};
    }
    return std::string(what) + ": got [" + actual + "], expected [" + expected + "]";
}

} // namespace

class TestReportFile : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run and is removed with the test object. Tests therefore keep to
    // names of their own, and nothing may create "missing", which two tests rely on being absent.
    QTemporaryDir folder;
    QString at(const QString& name) const { return folder.filePath(name); }
    // A folder under /tmp owned by the unprivileged user, for the tests that drop to it.
    QString unprivilegedFolder(const QString& name) {
        const QString path = at(name);
        QDir().mkpath(path);
        // Giving a folder to another user takes root's rights. Without them the null string comes
        // back, which the callers catch with isEmpty.
        if (::chown(QFile::encodeName(path).constData(), unprivilegedId, unprivilegedId) != 0) {
            return {};
        }
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // The unprivileged user must be able to reach the folders made inside.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    }

    void fileBytes_data() {
        QTest::addColumn<QString>("memoText");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty memo → empty file") << QString() << QByteArray();
        QTest::newRow("a⏎b → a CR LF b CR LF") << QString("a\nb") << QByteArray("a\r\nb\r\n");
        QTest::newRow("a⏎b⏎ → no extra empty line")
            << QString("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("one line") << QString("x") << QByteArray("x\r\n");
        // The break ends one line, an empty one, and so gives CR LF, whereas a memo with no text
        // at all gives no bytes.
        QTest::newRow("lone line break → one empty line") << QString("\n") << QByteArray("\r\n");
        QTest::newRow("empty line inside kept")
            << QString("a\n\nb") << QByteArray("a\r\n\r\nb\r\n");
        // Two breaks end two lines, "a" and an empty one; only a further empty line after the last
        // break is not counted.
        QTest::newRow("empty last line before the final break kept")
            << QString("a\n\n") << QByteArray("a\r\n\r\n");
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
        QCOMPARE(readAll(path),
                 QByteArray("a = (1;2;3)\r\n\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0 "
                            "{(5;7;9)}\r\n"));
    }

    void replacesLongerFileWhole() {
        const QString path = at("longer.doc");
        // The new content is 7 bytes against 1000, so an overwrite that did not shorten the file
        // would leave x's behind.
        QVERIFY(writeAll(path, QByteArray(1000, 'x')));
        saveReportText(path, "short");
        QCOMPARE(readAll(path), QByteArray("short\r\n"));
    }

    void emptyMemoEmptiesFile() {
        const QString path = at("emptied.doc");
        QVERIFY(writeAll(path, "old\r\n"));
        saveReportText(path, QString());
        QVERIFY(QFile::exists(path));
        QCOMPARE(readAll(path), QByteArray());
    }

    void relativeNameSavedInCurrentFolder() {
        // The current folder belongs to the whole process. It is put back before the comparison,
        // since a failing QCOMPARE returns at once and would leave later tests in the wrong
        // folder.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        saveReportText("relative.doc", "r");
        QDir::setCurrent(previous);
        QCOMPARE(readAll(at("relative.doc")), QByteArray("r\r\n"));
    }

    void missingFolder() {
        const QString path = at("missing/report.doc");
        QCOMPARE(saveFailureMessage(path, "text"), createFailureText(path, ENOENT));
        // The save must report the missing folder, not create it.
        QVERIFY(!QFileInfo::exists(at("missing")));
    }

    void messageNamesAbsoluteCleanPath() {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // The dots have to be resolved in the text of the path, as "missing" does not exist on
        // disk: the name becomes missing/x.doc under the test folder.
        const std::string message = saveFailureMessage("./missing/../missing/x.doc", "t");
        QDir::setCurrent(previous);
        QCOMPARE(message, createFailureText(at("missing/x.doc"), ENOENT));
    }

    void folderAsTarget() {
        const QString path = at("adir");
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(saveFailureMessage(path, "t"), createFailureText(path, EISDIR));
        QVERIFY(QFileInfo(path).isDir());
    }

    void fileInPlaceOfFolder() {
        QVERIFY(writeAll(at("plain"), "p"));
        // "plain" is an ordinary file used as a folder, hence ENOTDIR and not ENOENT.
        const QString path = at("plain/report.doc");
        QCOMPARE(saveFailureMessage(path, "t"), createFailureText(path, ENOTDIR));
        QCOMPARE(readAll(at("plain")), QByteArray("p"));
    }

    // Root ignores file modes, so the check runs as an unprivileged user.
    void readOnlyExistingFileStaysWhole() {
        const QString work = unprivilegedFolder("readonly-file");
        QVERIFY(!work.isEmpty());
        const QString path = work + "/report.doc";
        // Written first, then handed over, then made read-only. The user owns both file and folder
        // and may write to the folder, so the refusal has to come from the file's own mode, even
        // though the folder's rights would allow replacing it by a rename.
        QVERIFY(writeAll(path, "old report\r\n"));
        QVERIFY(::chown(QFile::encodeName(path).constData(), unprivilegedId, unprivilegedId) == 0);
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        const QString problem = inChild([&]() -> std::string {
            if (auto failed = dropPrivileges(); !failed.empty()) {
                return failed;
            }
            return mismatch("message", saveFailureMessage(path, "new text"),
                            createFailureText(path, EACCES));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), QByteArray("old report\r\n"));
        // Hidden entries are listed too, so a temporary file left beside the report would show.
        QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden), QStringList{"report.doc"});
    }

    void readOnlyFolder() {
        const QString work = unprivilegedFolder("readonly-folder");
        QVERIFY(!work.isEmpty());
        // Mode 0555 takes the write right from the owner as well, so no new file can be created
        // inside.
        QVERIFY(::chmod(QFile::encodeName(work).constData(), 0555) == 0);
        const QString path = work + "/report.doc";

        const QString problem = inChild([&]() -> std::string {
            if (auto failed = dropPrivileges(); !failed.empty()) {
                return failed;
            }
            return mismatch("message", saveFailureMessage(path, "text"),
                            createFailureText(path, EACCES));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A file size limit makes the system store only part of the text, with no error for the
    // part it took: the short count alone has to stop the save.
    void shortWriteKeepsOldFile() {
        const QString work = at("short-write");
        QVERIFY(QDir().mkpath(work));
        const QString path = work + "/report.doc";
        QVERIFY(writeAll(path, "old report\r\n"));

        const QString problem = inChild([&]() -> std::string {
            // Going over the limit raises SIGXFSZ, which by default kills the process. Ignored, it
            // lets write return a short count or an error for the save to deal with.
            std::signal(SIGXFSZ, SIG_IGN);
            // The text is 200 two-byte letters plus CR LF, 402 bytes, of which 16 fit. The limit
            // holds for files and not for pipes, so the child can still send its result, and the
            // parent is not limited at all.
            const rlimit limit{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return "setrlimit failed";
            }
            return mismatch("message", saveFailureMessage(path, QString(200, u'ж')),
                            "Stream write error");
        });
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), QByteArray("old report\r\n"));
        // The partly written text must not stay in the folder under any name.
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"report.doc"});
    }

    void shortWriteOfNewFileLeavesNothing() {
        const QString work = at("short-write-new");
        QVERIFY(QDir().mkpath(work));
        const QString path = work + "/report.doc";

        const QString problem = inChild([&]() -> std::string {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return "setrlimit failed";
            }
            // Here 202 bytes meet the limit of 16, and with no earlier report to keep, the folder
            // has to end up empty.
            return mismatch("message", saveFailureMessage(path, QString(200, u'x')),
                            "Stream write error");
        });
        QCOMPARE(problem, QString());
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

// Creates only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestReportFile)
#include "test_report_file.moc"
