// The safe-save path: what a save does with each kind of file it finds at the target's name
// (and leaves behind, checked on the file system), the mode and owner of a replaced file, a
// failed final rename, and content from a device writer.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "shared/safe_save.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using namespace vectors::test;
using vectors::ui::saveSafely;

namespace {

const QByteArray oldContent = "old content\r\n";
const QByteArray newContent = "new content\r\n";

// The reason a save gives for a target that is neither a folder nor a regular file.
const QString notRegularFile = "Not a regular file";

QString systemText(int error) {
    return QString::fromUtf8(std::strerror(error));
}

// The save's failure message, or "<no failure>"; as QString, which QCOMPARE shows.
QString failureOf(const std::function<void()>& save) {
    return QString::fromStdString(saveFailureMessage(save));
}
const QString noFailure = "<no failure>";

QString createFailure(const QString& path, const QString& reason) {
    return QString::fromStdString(createFailureText(path, reason.toStdString()));
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// What a save may find at its target's name.
enum class Kind { Nothing, RegularFile, Folder, Fifo, Socket, CharacterDevice, BlockDevice };

// A name in a folder as lstat sees it, with what it holds: a regular file's bytes, a folder's
// names, a symbolic link's text.
struct Entry {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t node = 0; // the device a device node stands for
    uid_t owner = 0;
    gid_t group = 0;
    QByteArray content;

    bool operator==(const Entry&) const = default;
};

Entry entryAt(const QString& path) {
    Entry entry;
    struct stat status {};
    if (::lstat(encoded(path).constData(), &status) != 0) {
        return entry;
    }
    entry = {true, status.st_mode, status.st_ino, status.st_rdev, status.st_uid, status.st_gid, {}};
    if (S_ISREG(status.st_mode)) {
        entry.content = readAll(path);
    } else if (S_ISDIR(status.st_mode)) {
        entry.content =
            QDir(path)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)
                .join('/')
                .toUtf8();
    } else if (S_ISLNK(status.st_mode)) {
        entry.content = encoded(QFile::symLinkTarget(path));
    }
    return entry;
}

char* toString(const Entry& entry) {
    return QTest::toString(QString("exists %1, mode %2, inode %3, node %4:%5, owner %6:%7, [%8]")
                               .arg(entry.exists)
                               .arg(entry.mode, 0, 8)
                               .arg(entry.inode)
                               .arg(major(entry.node))
                               .arg(minor(entry.node))
                               .arg(entry.owner)
                               .arg(entry.group)
                               .arg(QString::fromUtf8(entry.content)));
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

// Makes a file of `kind` at `path`; returns what went wrong, or nothing.
QString make(Kind kind, const QString& path) {
    const QByteArray name = encoded(path);
    switch (kind) {
    case Kind::Nothing:
        return {};
    case Kind::RegularFile:
        return writeAll(path, oldContent) ? QString() : "cannot write " + path;
    case Kind::Folder:
        return ::mkdir(name.constData(), 0755) == 0 ? QString() : "mkdir: " + systemText(errno);
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0 ? QString() : "mkfifo: " + systemText(errno);
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path)) {
            return "socket path too long";
        }
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address),
                                                 sizeof address) == 0;
        const int error = errno;
        if (socket >= 0) {
            ::close(socket); // the name stays
        }
        return bound ? QString() : "bind: " + systemText(error);
    }
    case Kind::CharacterDevice: // a copy of /dev/null's node
    case Kind::BlockDevice:     // a loop device's node; nothing ever opens it
        const bool character = kind == Kind::CharacterDevice;
        const mode_t type = character ? S_IFCHR : S_IFBLK;
        const dev_t node = character ? makedev(1, 3) : makedev(7, 0);
        return ::mknod(name.constData(), type | 0644, node) == 0 ? QString()
                                                                 : "mknod: " + systemText(errno);
    }
    return "unknown kind";
}

// A test's file descriptor, closed when the test ends whichever way.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// A folder the unprivileged user owns, under a folder every user may pass through.
QString ownedFolder(const QTemporaryDir& base, const QString& name, uid_t owner) {
    const QString path = base.filePath(name);
    if (!QDir().mkpath(path) || ::chown(encoded(path).constData(), owner, owner) != 0) {
        return {};
    }
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSafeSave : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    int rows = 0; // a fresh folder for each row

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // The unprivileged users must be able to reach the folders made inside.
        QVERIFY(::chmod(encoded(folder.path()).constData(), 0755) == 0);
    }

    // One row per kind of target, saved by its own name or through symbolic links: a new name
    // and a regular file are written, anything else is refused without being opened, and the
    // links stay links.
    void targetKinds_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("links");      // symbolic links from the saved name to the target
        QTest::addColumn<QString>("reason"); // empty when the save succeeds

        QTest::newRow("new name → created") << Kind::Nothing << 0 << QString();
        QTest::newRow("regular file → replaced") << Kind::RegularFile << 0 << QString();
        QTest::newRow("link to a regular file → the file replaced, the link kept")
            << Kind::RegularFile << 1 << QString();
        QTest::newRow("two links to a regular file → the file replaced, both links kept")
            << Kind::RegularFile << 2 << QString();
        QTest::newRow("link to a new name → the name created, the link kept")
            << Kind::Nothing << 1 << QString();
        QTest::newRow("folder → EISDIR") << Kind::Folder << 0 << systemText(EISDIR);
        QTest::newRow("link to a folder → EISDIR") << Kind::Folder << 1 << systemText(EISDIR);
        QTest::newRow("FIFO with a reader → refused, no end of file for the reader")
            << Kind::Fifo << 0 << notRegularFile;
        QTest::newRow("link to a FIFO → refused") << Kind::Fifo << 1 << notRegularFile;
        QTest::newRow("socket → refused") << Kind::Socket << 0 << notRegularFile;
        QTest::newRow("copy of /dev/null → refused, the node kept")
            << Kind::CharacterDevice << 0 << notRegularFile;
        QTest::newRow("link to a copy of /dev/null → refused")
            << Kind::CharacterDevice << 1 << notRegularFile;
        QTest::newRow("block device node → refused") << Kind::BlockDevice << 0 << notRegularFile;
    }
    void targetKinds() {
        QFETCH(Kind, kind);
        QFETCH(int, links);
        QFETCH(QString, reason);
        if ((kind == Kind::CharacterDevice || kind == Kind::BlockDevice) && ::geteuid() != 0) {
            QSKIP("device nodes are made as root");
        }

        const QString here = folder.filePath("kind-" + QString::number(++rows));
        QVERIFY(QDir().mkpath(here));
        const QString target = here + "/target";
        QCOMPARE(make(kind, target), QString());
        // link1 → target, link2 → link1: each link's text relative to its folder.
        QString saved = target;
        for (int i = 1; i <= links; ++i) {
            const QString link = here + "/link" + QString::number(i);
            QVERIFY(QFile::link(QFileInfo(saved).fileName(), link));
            saved = link;
        }
        Descriptor reader;
        if (kind == Kind::Fifo) {
            reader.fd = ::open(encoded(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(reader.fd >= 0);
        }
        QList<Entry> linksBefore;
        for (int i = 1; i <= links; ++i) {
            linksBefore << entryAt(here + "/link" + QString::number(i));
        }
        const Entry before = entryAt(target);
        const QStringList namesBefore = namesIn(here);

        const QString message = failureOf([&] { saveSafely(saved, newContent); });

        for (int i = 1; i <= links; ++i) {
            QCOMPARE(entryAt(here + "/link" + QString::number(i)), linksBefore[i - 1]);
        }
        const Entry after = entryAt(target);
        if (reason.isEmpty()) {
            QCOMPARE(message, noFailure);
            QVERIFY(S_ISREG(after.mode));
            QCOMPARE(after.content, newContent);
            if (before.exists) {
                QVERIFY(after.inode != before.inode); // a new file renamed into place
                QCOMPARE(after.mode, before.mode);
            }
            QStringList names = namesBefore;
            if (!names.contains("target")) {
                names << "target";
                names.sort();
            }
            QCOMPARE(namesIn(here), names);
        } else {
            QCOMPARE(message, createFailure(saved, reason));
            QCOMPARE(after, before);
            QCOMPARE(namesIn(here), namesBefore);
        }
        if (kind == Kind::Fifo) {
            // A writer that opened and closed the FIFO would show as a hang-up, data as input.
            pollfd events{reader.fd, POLLIN, 0};
            QCOMPARE(::poll(&events, 1, 0), 0);
        }
    }

    void linkLoopRefused() {
        const QString loop = folder.filePath("loop");
        QVERIFY(QFile::link("loop", loop));
        const Entry before = entryAt(loop);
        QCOMPARE(failureOf([&] { saveSafely(loop, newContent); }),
                 createFailure(loop, systemText(ELOOP)));
        QCOMPARE(entryAt(loop), before);
    }

    // The temporary file's name is made from the target's; the longest name leaves no room.
    void longestNameReplaced() {
        const QString here = folder.filePath("longest");
        QVERIFY(QDir().mkpath(here));
        const QString path = here + "/" + QString(NAME_MAX - 4, u'n') + ".doc";
        QVERIFY(writeAll(path, oldContent));
        QCOMPARE(failureOf([&] { saveSafely(path, newContent); }), noFailure);
        QCOMPARE(readAll(path), newContent);
        QCOMPARE(namesIn(here).size(), 1);
    }

    // The replaced file keeps exactly its permission bits, root's save included: root may
    // replace a read-only file, which stays read-only.
    void modeKept_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byOwner"); // saved by the file's unprivileged owner, else root
        QTest::addColumn<bool>("viaLink");
        QTest::newRow("0444 read-only, by root") << 0444 << false << false;
        QTest::newRow("0400 owner-read-only, by root") << 0400 << false << false;
        QTest::newRow("0666 wider than the umask, by root") << 0666 << false << false;
        QTest::newRow("0750 executable, by root") << 0750 << false << false;
        QTest::newRow("0444 through a link, by root") << 0444 << false << true;
        QTest::newRow("0600 by the owner") << 0600 << true << false;
        QTest::newRow("0664 by the owner") << 0664 << true << false;
        QTest::newRow("0604 through a link, by the owner") << 0604 << true << true;
    }
    void modeKept() {
        QFETCH(int, mode);
        QFETCH(bool, byOwner);
        QFETCH(bool, viaLink);
        const uid_t owner = byOwner ? unprivilegedId : 0;
        const QString here = ownedFolder(folder, "mode-" + QString::number(++rows), owner);
        QVERIFY(!here.isEmpty());
        const QString target = here + "/report.doc";
        QVERIFY(writeAll(target, oldContent));
        QVERIFY(::chown(encoded(target).constData(), owner, owner) == 0);
        QVERIFY(::chmod(encoded(target).constData(), mode_t(mode)) == 0);
        QString saved = target;
        if (viaLink) {
            saved = here + "/link.doc";
            QVERIFY(QFile::link("report.doc", saved));
        }

        const QString problem = inChild([&]() -> std::string {
            if (byOwner) {
                if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                    return failed;
                }
            }
            return mismatch("message", saveFailureMessage([&] { saveSafely(saved, newContent); }),
                            "<no failure>");
        });
        QCOMPARE(problem, QString());
        const Entry after = entryAt(target);
        QCOMPARE(after.content, newContent);
        QCOMPARE(after.mode, S_IFREG | mode_t(mode));
        QCOMPARE(after.owner, owner);
        if (viaLink) {
            QVERIFY(QFileInfo(saved).isSymLink());
        }
        const QStringList names =
            viaLink ? QStringList{"link.doc", "report.doc"} : QStringList{"report.doc"};
        QCOMPARE(namesIn(here), names);
    }

    // Root saving over a user's file leaves it the user's, with its group.
    void ownerKept() {
        const QString here = ownedFolder(folder, "owner", unprivilegedId);
        QVERIFY(!here.isEmpty());
        const QString target = here + "/report.doc";
        QVERIFY(writeAll(target, oldContent));
        QVERIFY(::chown(encoded(target).constData(), unprivilegedId, otherUnprivilegedId) == 0);
        saveSafely(target, newContent);
        const Entry after = entryAt(target);
        QCOMPARE(after.content, newContent);
        QCOMPARE(after.owner, unprivilegedId);
        QCOMPARE(after.group, gid_t(otherUnprivilegedId));
    }

    // A new file gets the mode every new file of the user gets: 0666 less the umask.
    void newFileFollowsUmask_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 022 → 0644") << 022 << 0644;
        QTest::newRow("umask 077 → 0600") << 077 << 0600;
        QTest::newRow("umask 002 → 0664") << 002 << 0664;
    }
    void newFileFollowsUmask() {
        QFETCH(int, mask);
        QFETCH(int, mode);
        const QString path = folder.filePath("umask-" + QString::number(mask, 8));
        const mode_t previous = ::umask(mode_t(mask));
        const QString message = failureOf([&] { saveSafely(path, newContent); });
        ::umask(previous);
        QCOMPARE(message, noFailure);
        QCOMPARE(entryAt(path).mode, S_IFREG | mode_t(mode));
    }

    // In a sticky folder (as /tmp) a user may write another user's writable file but not rename
    // over it: the failed rename is what the message names, and the file stays as it was.
    void renameRefusedInStickyFolder() {
        const QString sticky = folder.filePath("sticky");
        QVERIFY(QDir().mkpath(sticky));
        QVERIFY(::chmod(encoded(sticky).constData(), 01777) == 0);
        const QString path = sticky + "/other.doc";
        QVERIFY(writeAll(path, oldContent));
        QVERIFY(::chown(encoded(path).constData(), otherUnprivilegedId, otherUnprivilegedId) == 0);
        QVERIFY(::chmod(encoded(path).constData(), 0666) == 0);
        const Entry before = entryAt(path);

        const QString problem = inChild([&]() -> std::string {
            if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                return failed;
            }
            return mismatch("message", saveFailureMessage([&] { saveSafely(path, newContent); }),
                            createFailureText(path, EPERM));
        });
        QCOMPARE(problem, QString());
        QCOMPARE(entryAt(path), before);
        QCOMPARE(namesIn(sticky), QStringList{"other.doc"});
    }

    // A picture written by Qt's image writer, in as many pieces as it likes, is saved whole.
    void pictureFromDeviceWriter() {
        QImage picture(31, 17, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.setPixel(x, y, qRgb(x * 8, y * 15, (x * y) % 256));
            }
        }
        const QString path = folder.filePath("plot.png");
        QVERIFY(writeAll(path, oldContent));
        saveSafely(path, [&](QIODevice& device) { return picture.save(&device, "PNG"); });
        QImage loaded(path, "PNG");
        QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32), picture);
    }

    // A writer that fails saves nothing, whatever it wrote before failing.
    void failedWriterSavesNothing() {
        const QString here = folder.filePath("failed-writer");
        QVERIFY(QDir().mkpath(here));
        const QString path = here + "/plot.png";
        QVERIFY(writeAll(path, oldContent));
        const QString message = failureOf([&] {
            saveSafely(path, [](QIODevice& device) {
                device.write("partial");
                return false;
            });
        });
        QCOMPARE(message, QString("Stream write error"));
        QCOMPARE(readAll(path), oldContent);
        QCOMPARE(namesIn(here), QStringList{"plot.png"});
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "test_safe_save.moc"
