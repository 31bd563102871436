// The safe-save path: what a save does with each kind of file it finds at the target's name
// (and leaves behind, checked on the file system), the symbolic links it follows and those it
// refuses, the mode, owner and extended attributes of a replaced file, the files it writes in
// place instead, names the file dialog could not read, full disks, saves killed halfway or
// redirected meanwhile, and content from a device writer. The tests that need a small or a
// fresh file system mount a tmpfs of their own, in the process's own mount namespace.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

#include "startup/process_setup.h"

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

// A third user, in the group of the first (unprivilegedId's group).
constexpr uid_t groupMemberId = 65532;

// The reasons the program gives where the system has no error code.
const QString plantedLinkReason = "Это символическая ссылка, которую в общую папку поместил "
                                  "другой пользователь; по ней программа не сохраняет";
const QString unreadableNameReason = "Это имя нельзя использовать: в нём есть знаки, которые "
                                     "не удалось прочитать (имя не в кодировке UTF-8); "
                                     "выберите другое имя";

// In a child: becomes the user `id` in the group `group`, with no other groups.
std::string becomeUserInGroup(uid_t id, gid_t group) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
        ::setresuid(id, id, id) != 0) {
        return std::string("cannot drop privileges: ") + std::strerror(errno);
    }
    return {};
}

// In a child: whether `id` in `group` may open the file for writing ("yes", or the reason).
std::string mayWrite(const QString& path, uid_t id, gid_t group) {
    if (auto failed = becomeUserInGroup(id, group); !failed.empty()) {
        return failed;
    }
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return "yes";
}

// The extended attributes of a file, with their values.
struct Attributes {
    QMap<QByteArray, QByteArray> values;
    bool operator==(const Attributes&) const = default;
};

// The extended attributes of a file as its name shows them (a link's own).
Attributes attributesOf(const QString& path) {
    Attributes result;
    QMap<QByteArray, QByteArray>& attributes = result.values;
    const QByteArray name = encoded(path);
    QByteArray names(65536, '\0');
    const ssize_t length = ::llistxattr(name.constData(), names.data(), names.size());
    if (length < 0) {
        attributes["<cannot list>"] = std::strerror(errno);
        return result;
    }
    for (const QByteArray& attribute : names.left(length).split('\0')) {
        if (attribute.isEmpty()) {
            continue;
        }
        QByteArray value(65536, '\0');
        const ssize_t size =
            ::lgetxattr(name.constData(), attribute.constData(), value.data(), value.size());
        attributes[attribute] = size < 0 ? QByteArray("<cannot read>") : value.left(size);
    }
    return result;
}

char* toString(const Attributes& attributes) {
    QStringList shown;
    for (auto i = attributes.values.begin(); i != attributes.values.end(); ++i) {
        shown << QString::fromLatin1(i.key()) + "=" + QString::fromLatin1(i.value().toHex());
    }
    return QTest::toString(shown.join(", "));
}

// An access control list as the system stores it in system.posix_acl_access and
// system.posix_acl_default: a version, then each entry's tag, permission bits and id, in
// little-endian order, sorted by tag and id.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions; // 4 read, 2 write, 1 execute
    std::uint32_t id;
};
constexpr std::uint16_t aclOwner = 0x01, aclUser = 0x02, aclGroupOwner = 0x04, aclMask = 0x10,
                        aclOther = 0x20;
constexpr std::uint32_t aclNoId = std::uint32_t(-1);

QByteArray aclBytes(std::initializer_list<AclEntry> entries) {
    QByteArray bytes;
    const auto put = [&bytes](auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i) {
            bytes.append(char((value >> (8 * i)) & 0xff));
        }
    };
    put(std::uint32_t(2));
    for (const AclEntry& entry : entries) {
        put(entry.tag);
        put(entry.permissions);
        put(entry.id);
    }
    return bytes;
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value) {
    return ::setxattr(encoded(path).constData(), name, value.constData(), value.size(), 0) == 0;
}

// Whether files in the folder take a user attribute and an access control list.
QString attributesProblem(const QString& folder) {
    const QString probe = folder + "/probe";
    if (!writeAll(probe, "p")) {
        return "cannot write " + probe;
    }
    QString problem;
    if (!setAttribute(probe, "user.probe", "1")) {
        problem = QString("user attributes: ") + std::strerror(errno);
    } else if (!setAttribute(probe, "system.posix_acl_access",
                             aclBytes({{aclOwner, 6, aclNoId},
                                       {aclUser, 6, unprivilegedId},
                                       {aclGroupOwner, 4, aclNoId},
                                       {aclMask, 6, aclNoId},
                                       {aclOther, 4, aclNoId}}))) {
        problem = QString("access control lists: ") + std::strerror(errno);
    }
    QFile::remove(probe);
    return problem;
}

// A file's identity and what a save may change or must keep.
struct FileState {
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    bool operator==(const FileState&) const = default;
};
FileState stateOf(const QString& path) {
    struct stat status {};
    if (::lstat(encoded(path).constData(), &status) != 0) {
        return {};
    }
    return {status.st_ino, status.st_mode, status.st_uid, status.st_gid, status.st_nlink};
}
char* toString(const FileState& state) {
    return QTest::toString(QString("inode %1, mode %2, owner %3:%4, links %5")
                               .arg(state.inode)
                               .arg(state.mode, 0, 8)
                               .arg(state.owner)
                               .arg(state.group)
                               .arg(state.links));
}

// A file by the bytes of its name, for names that are not UTF-8.
bool writeBytes(const QByteArray& name, const QByteArray& content) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, content.constData(), std::size_t(content.size())) == ssize_t(content.size());
    ::close(fd);
    return written;
}
QByteArray bytesOf(const QByteArray& name) {
    QByteArray content;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "<cannot open>";
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, n);
    }
    ::close(fd);
    return content;
}
// The names in a folder as the system has them, sorted.
QByteArrayList bytesOfNames(const QByteArray& folder) {
    QByteArrayList names;
    if (DIR* listing = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray name = entry->d_name;
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Where symbolic links lead and whose they are in the tests of planted links.
enum class LinkOwner { Saver, FolderOwner, OtherUser };
// What the tests of writing in place set up.
enum class InPlaceCase {
    OtherUsersFile,
    OtherUsersFileSticky,
    ReadOnlyFolder,
    HardLink,
    ForeignGroup
};

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(LinkOwner)
Q_DECLARE_METATYPE(InPlaceCase)

class TestSafeSave : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    int rows = 0; // a fresh folder for each row
    std::unique_ptr<TmpfsMount> attributesDisk;

    // A folder whose files take user attributes and access control lists: the test's own where
    // its file system does, else a tmpfs (which takes user attributes from Linux 6.6 on);
    // "<…>" with the reasons when neither does.
    QString attributesFolder() {
        const QString problem = attributesProblem(folder.path());
        if (problem.isEmpty()) {
            return folder.path();
        }
        if (!attributesDisk) {
            attributesDisk = std::make_unique<TmpfsMount>(folder.filePath("attributes"), "size=1m");
        }
        if (!attributesDisk->problem().isEmpty()) {
            return "<" + problem + "; " + attributesDisk->problem() + ">";
        }
        const QString onTmpfs = attributesProblem(attributesDisk->path());
        if (!onTmpfs.isEmpty()) {
            return "<" + problem + "; on tmpfs " + onTmpfs + ">";
        }
        return attributesDisk->path();
    }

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

    // The system's rule for links in shared folders, applied by the save itself: in a sticky
    // folder everyone may write, a link is followed only when it is the saver's or the folder
    // owner's; anywhere else, and there for those, links are followed as before. A refused
    // save changes nothing, creates nothing, and says why.
    void plantedLinks_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<LinkOwner>("linkOwner");
        QTest::addColumn<bool>("byRoot");   // else by the unprivileged user whose file it is
        QTest::addColumn<bool>("dangling"); // the link leads to a name that does not exist
        QTest::addColumn<bool>("toFolder"); // the link is a folder on the saved path
        QTest::addColumn<bool>("followed");

        QTest::newRow("sticky shared folder, another user's link to the saver's file → refused")
            << 01777 << LinkOwner::OtherUser << false << false << false << false;
        QTest::newRow("sticky shared folder, another user's dangling link, by root → refused")
            << 01777 << LinkOwner::OtherUser << true << true << false << false;
        QTest::newRow("sticky shared folder, another user's dangling link → refused")
            << 01777 << LinkOwner::OtherUser << false << true << false << false;
        QTest::newRow("sticky shared folder, another user's link to a folder on the path → refused")
            << 01777 << LinkOwner::OtherUser << false << false << true << false;
        QTest::newRow("sticky shared folder, the saver's own link → followed")
            << 01777 << LinkOwner::Saver << false << false << false << true;
        QTest::newRow("sticky shared folder, the saver's own dangling link, by root → followed")
            << 01777 << LinkOwner::Saver << true << true << false << true;
        QTest::newRow("sticky shared folder, the folder owner's link → followed")
            << 01777 << LinkOwner::FolderOwner << false << false << false << true;
        QTest::newRow("shared folder without the sticky bit, another user's link → followed")
            << 0777 << LinkOwner::OtherUser << false << false << false << true;
        QTest::newRow("sticky folder only its group may write, another user's link → followed")
            << 01775 << LinkOwner::OtherUser << false << false << false << true;
        QTest::newRow("sticky shared folder, another user's link to a folder, by root → refused")
            << 01777 << LinkOwner::OtherUser << true << false << true << false;
    }
    void plantedLinks() {
        QFETCH(int, folderMode);
        QFETCH(LinkOwner, linkOwner);
        QFETCH(bool, byRoot);
        QFETCH(bool, dangling);
        QFETCH(bool, toFolder);
        QFETCH(bool, followed);
        const uid_t saver = byRoot ? 0 : unprivilegedId;

        // here/home: the saver's folder with the saver's file; here/shared: root's folder,
        // with the link in it.
        const QString here = folder.filePath("links-" + QString::number(++rows));
        QVERIFY(QDir().mkpath(here));
        const QString home = ownedFolder(folder, QFileInfo(here).fileName() + "/home", saver);
        QVERIFY(!home.isEmpty());
        const QString thesis = home + "/thesis.doc";
        QVERIFY(writeAll(thesis, oldContent));
        QVERIFY(::chown(encoded(thesis).constData(), saver, saver) == 0);
        const QString shared = here + "/shared";
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(encoded(shared).constData(), mode_t(folderMode)) == 0);

        const QString leadsTo = toFolder ? home : dangling ? home + "/planted.doc" : thesis;
        const QString link = shared + (toFolder ? "/docs" : "/out.doc");
        QVERIFY(QFile::link(leadsTo, link));
        const uid_t owner = linkOwner == LinkOwner::Saver         ? saver
                            : linkOwner == LinkOwner::FolderOwner ? 0
                                                                  : otherUnprivilegedId;
        QVERIFY(::lchown(encoded(link).constData(), owner, owner) == 0);
        const QString saved =
            toFolder ? link + "/" + (dangling ? "planted.doc" : "thesis.doc") : link;
        const QString written = dangling ? home + "/planted.doc" : thesis;
        const QStringList homeBefore = namesIn(home);
        const QStringList sharedBefore = namesIn(shared);

        const QString problem = inChild([&]() -> std::string {
            if (!byRoot) {
                if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                    return failed;
                }
            }
            const std::string expected =
                followed ? "<no failure>"
                         : createFailureText(saved, plantedLinkReason.toStdString());
            return mismatch("message", saveFailureMessage([&] { saveSafely(saved, newContent); }),
                            expected);
        });
        QCOMPARE(problem, QString());
        QCOMPARE(namesIn(shared), sharedBefore);
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(readAll(written), newContent);
            QCOMPARE(entryAt(written).owner, saver);
        } else {
            QCOMPARE(namesIn(home), homeBefore);
            QCOMPARE(readAll(thesis), oldContent);
        }
    }

    // Where a new file could not take the old one's place with all it has, the old file is
    // written in place: it stays the same file with the same owner, group, mode and links, and
    // the save never opens anything with O_CREAT (which fs.protected_regular refuses for another
    // user's file in a sticky folder; refused here for every file, whatever the setting).
    void writtenInPlace_data() {
        QTest::addColumn<InPlaceCase>("setup");
        QTest::newRow("another user's 0666 file in a shared folder → still theirs")
            << InPlaceCase::OtherUsersFile;
        QTest::newRow("another user's 0666 file in a sticky shared folder → still theirs")
            << InPlaceCase::OtherUsersFileSticky;
        QTest::newRow("own file in a folder the user may not write → saved")
            << InPlaceCase::ReadOnlyFolder;
        QTest::newRow("file with a second hard link, by root → both names hold the content")
            << InPlaceCase::HardLink;
        QTest::newRow("own file of a group the user is not in → the group kept")
            << InPlaceCase::ForeignGroup;
    }
    void writtenInPlace() {
        QFETCH(InPlaceCase, setup);
        const QString here = folder.filePath("in-place-" + QString::number(++rows));
        QVERIFY(QDir().mkpath(here));
        const QString path = here + "/report.doc";
        QVERIFY(writeAll(path, oldContent));
        uid_t saver = unprivilegedId;
        uid_t owner = unprivilegedId;
        gid_t group = unprivilegedId;
        mode_t folderMode = 0755;
        uid_t folderOwner = 0;
        switch (setup) {
        case InPlaceCase::OtherUsersFile:
            owner = group = otherUnprivilegedId;
            folderMode = 0777;
            break;
        case InPlaceCase::OtherUsersFileSticky:
            owner = group = otherUnprivilegedId;
            folderMode = 01777;
            break;
        case InPlaceCase::ReadOnlyFolder:
            folderMode = 0555;
            folderOwner = unprivilegedId;
            break;
        case InPlaceCase::HardLink:
            saver = owner = group = 0;
            QVERIFY(::link(encoded(path).constData(), encoded(here + "/other.doc").constData()) ==
                    0);
            break;
        case InPlaceCase::ForeignGroup:
            group = otherUnprivilegedId;
            folderOwner = unprivilegedId;
            break;
        }
        QVERIFY(::chown(encoded(path).constData(), owner, group) == 0);
        QVERIFY(::chmod(encoded(path).constData(), 0666) == 0);
        QVERIFY(::chown(encoded(here).constData(), folderOwner, folderOwner) == 0);
        QVERIFY(::chmod(encoded(here).constData(), folderMode) == 0);
        const FileState before = stateOf(path);
        const QStringList names = namesIn(here);

        const QString problem = inChild([&]() -> std::string {
            if (saver != 0) {
                if (auto failed = becomeUser(saver); !failed.empty()) {
                    return failed;
                }
            }
            if (auto failed = refuseCalls({.openCreating = EACCES}); !failed.empty()) {
                return failed;
            }
            return mismatch("message", saveFailureMessage([&] { saveSafely(path, newContent); }),
                            "<no failure>");
        });
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), newContent);
        QCOMPARE(stateOf(path), before);
        QCOMPARE(namesIn(here), names);
        if (setup == InPlaceCase::HardLink) {
            QCOMPARE(readAll(here + "/other.doc"), newContent);
        }
    }

    // A replaced file keeps its extended attributes: a user attribute and the access control
    // list, whose mask would otherwise become the group's real permission. A new file takes
    // none of its own from the folder's default list.
    void attributesKept_data() {
        QTest::addColumn<bool>("byOwner"); // else by root
        QTest::addColumn<bool>("withList");
        QTest::newRow("user attribute and a named user's write access, by root") << false << true;
        QTest::newRow("user attribute and a named user's write access, by the owner")
            << true << true;
        QTest::newRow("no list, in a folder with a default list") << false << false;
    }
    void attributesKept() {
        QFETCH(bool, byOwner);
        QFETCH(bool, withList);
        const QString base = attributesFolder();
        QVERIFY2(!base.startsWith('<'), qPrintable(base));
        const QString here = base + "/attributes-" + QString::number(++rows);
        QVERIFY(QDir().mkpath(here));
        QVERIFY(::chown(encoded(here).constData(), unprivilegedId, unprivilegedId) == 0);
        const QString path = here + "/report.doc";
        QVERIFY(writeAll(path, oldContent));
        QVERIFY(::chown(encoded(path).constData(), unprivilegedId, unprivilegedId) == 0);
        QVERIFY(::chmod(encoded(path).constData(), 0644) == 0);
        QVERIFY(setAttribute(path, "user.note", "вектор"));
        if (withList) {
            // The owner and a named user may write, the group only read; the mode's group bits
            // show the mask, rw.
            QVERIFY(setAttribute(path, "system.posix_acl_access",
                                 aclBytes({{aclOwner, 6, aclNoId},
                                           {aclUser, 6, otherUnprivilegedId},
                                           {aclGroupOwner, 4, aclNoId},
                                           {aclMask, 6, aclNoId},
                                           {aclOther, 4, aclNoId}})));
            QCOMPARE(entryAt(path).mode, S_IFREG | 0664);
        } else {
            QVERIFY(setAttribute(here, "system.posix_acl_default",
                                 aclBytes({{aclOwner, 7, aclNoId},
                                           {aclUser, 7, otherUnprivilegedId},
                                           {aclGroupOwner, 5, aclNoId},
                                           {aclMask, 7, aclNoId},
                                           {aclOther, 5, aclNoId}})));
        }
        const Attributes attributes = attributesOf(path);
        const Entry before = entryAt(path);

        const QString problem = inChild([&]() -> std::string {
            if (byOwner) {
                if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                    return failed;
                }
            }
            return mismatch("message", saveFailureMessage([&] { saveSafely(path, newContent); }),
                            "<no failure>");
        });
        QCOMPARE(problem, QString());
        const Entry after = entryAt(path);
        QCOMPARE(after.content, newContent);
        QVERIFY(after.inode != before.inode); // replaced, not written in place
        QCOMPARE(after.mode, before.mode);
        QCOMPARE(after.owner, before.owner);
        QCOMPARE(after.group, before.group);
        QCOMPARE(attributesOf(path), attributes);
        QCOMPARE(namesIn(here), QStringList{"report.doc"});
        if (withList) {
            QCOMPARE(inChild([&] {
                         return mismatch("named user",
                                         mayWrite(path, otherUnprivilegedId, otherUnprivilegedId),
                                         "yes");
                     }),
                     QString());
            QCOMPARE(inChild([&] {
                         return mismatch("group member",
                                         mayWrite(path, groupMemberId, unprivilegedId),
                                         std::strerror(EACCES));
                     }),
                     QString());
        }
    }

    // A name the file dialog could not read comes back with U+FFFD for each byte that is not
    // UTF-8; encoded again it names another file. Such a name is refused, and nothing is
    // written; a name that really holds U+FFFD is saved as any other.
    void unreadableNames_data() {
        QTest::addColumn<QByteArray>("existing"); // a real name in the folder, as bytes
        QTest::addColumn<QString>("saved");       // the name given to the save
        QTest::addColumn<bool>("refused");
        QTest::newRow("file name not in UTF-8, as the dialog shows it → refused")
            << QByteArray("old\xe9.doc") << QString("old\uFFFD.doc") << true;
        QTest::newRow("folder name not in UTF-8, as the dialog shows it → refused")
            << QByteArray("d\xe9\xe9") << QString("d\uFFFD\uFFFD/report.doc") << true;
        QTest::newRow("new name holding U+FFFD that no real name holds → refused")
            << QByteArray() << QString("new\uFFFD.doc") << true;
        QTest::newRow("real name holding U+FFFD → replaced")
            << QByteArray("old\xef\xbf\xbd.doc") << QString("old\uFFFD.doc") << false;
    }
    void unreadableNames() {
        QFETCH(QByteArray, existing);
        QFETCH(QString, saved);
        QFETCH(bool, refused);
        const QString here = folder.filePath("names-" + QString::number(++rows));
        QVERIFY(QDir().mkpath(here));
        // Names that are not UTF-8 have no QString: the files are made and read by their bytes.
        const QByteArray folder8 = encoded(here);
        QByteArray existingFile;
        if (existing.startsWith("d")) {
            QVERIFY(::mkdir((folder8 + "/" + existing).constData(), 0755) == 0);
            existingFile = folder8 + "/" + existing + "/report.doc";
        } else if (!existing.isEmpty()) {
            existingFile = folder8 + "/" + existing;
        }
        // QTemporaryDir removes names by their QString, which these names do not have.
        const auto removeByBytes = qScopeGuard([&] {
            ::unlink(existingFile.constData());
            if (existing.startsWith("d")) {
                ::rmdir((folder8 + "/" + existing).constData());
            }
        });
        if (!existingFile.isEmpty()) {
            QVERIFY(writeBytes(existingFile, oldContent));
        }
        const QByteArrayList before = bytesOfNames(folder8);
        const QString path = here + "/" + saved;

        const QString message = failureOf([&] { saveSafely(path, newContent); });

        QCOMPARE(bytesOfNames(folder8), before);
        if (refused) {
            QCOMPARE(message, createFailure(path, unreadableNameReason));
            if (!existingFile.isEmpty()) {
                QCOMPARE(bytesOf(existingFile), oldContent);
            }
        } else {
            QCOMPARE(message, noFailure);
            QCOMPARE(bytesOf(existingFile), newContent);
        }
    }

    // On a full disk the old file stays whole, replaced or written in place (where the space
    // is reserved before anything is overwritten), and the message gives the system's reason.
    void fullDisk_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("replacing") << false;
        QTest::newRow("in place, a file with a second hard link") << true;
    }
    void fullDisk() {
        QFETCH(bool, inPlace);
        const TmpfsMount disk(folder.filePath("full-" + QString::number(++rows)), "size=256k");
        QCOMPARE(disk.problem(), QString());
        const QString path = disk.path() + "/report.doc";
        QVERIFY(writeAll(path, oldContent));
        if (inPlace) {
            QVERIFY(::link(encoded(path).constData(),
                           encoded(disk.path() + "/other.doc").constData()) == 0);
        }
        QVERIFY(fillUp(disk.path()));
        const QStringList names = namesIn(disk.path());
        const FileState before = stateOf(path);

        const QString message = failureOf([&] { saveSafely(path, QByteArray(64 * 1024, 'n')); });

        QCOMPARE(message, QString::fromStdString(writeFailureText(ENOSPC)));
        QCOMPARE(readAll(path), oldContent);
        QCOMPARE(stateOf(path), before);
        QCOMPARE(namesIn(disk.path()), names);
    }

    // A write in place that stops after it began overwriting says that the file now holds part
    // of the new content; where the space was reserved first, a file-size limit stops the save
    // before anything is overwritten.
    void inPlaceWriteStopped_data() {
        QTest::addColumn<bool>("reserving"); // else the file system cannot reserve space
        QTest::newRow("space reserved first → the old file whole") << true;
        QTest::newRow("no reservation → the message says the file is written in part") << false;
    }
    void inPlaceWriteStopped() {
        QFETCH(bool, reserving);
        const QString here = folder.filePath("stopped-" + QString::number(++rows));
        QVERIFY(QDir().mkpath(here));
        const QString path = here + "/report.doc";
        const QByteArray old(64, 'o');
        QVERIFY(writeAll(path, old));
        QVERIFY(::link(encoded(path).constData(), encoded(here + "/other.doc").constData()) == 0);
        const std::string partly = writeFailureText(EFBIG) + ". Файл \"" + path.toStdString() +
                                   "\" записан лишь частично: прежнее содержимое потеряно";

        const QString problem = inChild([&]() -> std::string {
            vectors::ui::setUpProcess(); // as main() does first: EFBIG, not a signal
            if (!reserving) {
                if (auto failed = refuseCalls({.fallocate = EOPNOTSUPP}); !failed.empty()) {
                    return failed;
                }
            }
            const rlimit limit{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return "setrlimit failed";
            }
            return mismatch("message",
                            saveFailureMessage([&] { saveSafely(path, QByteArray(200, 'n')); }),
                            reserving ? writeFailureText(EFBIG) : partly);
        });
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), reserving ? old : QByteArray(16, 'n') + old.mid(16));
        QCOMPARE(namesIn(here), (QStringList{"other.doc", "report.doc"}));
    }

    // Where the file system cannot make a file without a name, the new content goes to a
    // hidden file beside the target, which takes the target's place or is removed.
    void withoutUnnamedFiles_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("fails"); // stopped by a file-size limit
        QTest::newRow("replacing") << true << false;
        QTest::newRow("new name") << false << false;
        QTest::newRow("replacing, stopped by a file-size limit") << true << true;
        QTest::newRow("new name, stopped by a file-size limit") << false << true;
    }
    void withoutUnnamedFiles() {
        QFETCH(bool, existing);
        QFETCH(bool, fails);
        const QString here = folder.filePath("named-" + QString::number(++rows));
        QVERIFY(QDir().mkpath(here));
        const QString path = here + "/report.doc";
        if (existing) {
            QVERIFY(writeAll(path, oldContent));
        }
        const Entry before = entryAt(path);
        const QByteArray content = fails ? QByteArray(200, 'n') : newContent;

        const QString problem = inChild([&]() -> std::string {
            vectors::ui::setUpProcess();
            if (auto failed = refuseCalls({.openUnnamed = EOPNOTSUPP}); !failed.empty()) {
                return failed;
            }
            const rlimit limit{16, 16};
            if (fails && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return "setrlimit failed";
            }
            return mismatch("message", saveFailureMessage([&] { saveSafely(path, content); }),
                            fails ? writeFailureText(EFBIG) : "<no failure>");
        });
        QCOMPARE(problem, QString());
        if (fails) {
            QCOMPARE(entryAt(path), before);
        } else {
            QCOMPARE(readAll(path), content);
            if (existing) {
                QVERIFY(entryAt(path).inode != before.inode);
            }
        }
        QCOMPARE(namesIn(here), (existing || !fails) ? QStringList{"report.doc"} : QStringList());
    }

    // A large save killed at random moments leaves the old file whole (or, killed too late,
    // the new one) and nothing beside it but, killed in the moment between naming the new file
    // and the rename, the new file whole under its hidden name, which the next save removes. The
    // moments are drawn from a seeded engine over the time one whole save takes.
    void killedSavesLeaveNothing() {
        const TmpfsMount disk(folder.filePath("killed"), "size=160m");
        QCOMPARE(disk.problem(), QString());
        const QString path = disk.path() + "/report.doc";
        const QString hidden = disk.path() + "/.report.doc.vectors-save";
        const QByteArray old(1024 * 1024, 'o');
        constexpr qsizetype newSize = 48 * 1024 * 1024;

        // Forks a child that makes the content, tells it is ready and saves; returns its id,
        // with the parent's end of the channel.
        const auto startSave = [&](int& ready) -> pid_t {
            int channel[2];
            if (::pipe(channel) != 0) {
                return -1;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(channel[0]);
                const QByteArray content(newSize, 'n');
                const ssize_t told = ::write(channel[1], "r", 1);
                (void)told;
                try {
                    saveSafely(path, content);
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(0);
            }
            ::close(channel[1]);
            ready = channel[0];
            return pid;
        };
        const auto waitReady = [](int ready) {
            char byte = 0;
            const bool told = ::read(ready, &byte, 1) == 1;
            ::close(ready);
            return told;
        };

        // One whole save, to know how long one takes.
        QVERIFY(writeAll(path, old));
        int ready = -1;
        pid_t pid = startSave(ready);
        QVERIFY(pid > 0);
        QVERIFY(waitReady(ready));
        QElapsedTimer clock;
        clock.start();
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        const qint64 whole = clock.nsecsElapsed() / 1000;
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(readAll(path).size(), newSize);

        const std::uint64_t seed = 20240522;
        std::mt19937_64 engine(seed);
        int interrupted = 0;
        int leftBehind = 0;
        constexpr int kills = 20;
        for (int kill = 0; kill < kills; ++kill) {
            QVERIFY(writeAll(path, old));
            const qint64 delay = qint64(engine() % std::uint64_t(whole * 9 / 10 + 1));
            pid = startSave(ready);
            QVERIFY(pid > 0);
            QVERIFY(waitReady(ready));
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            ::kill(pid, SIGKILL);
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            const QString at = QString("kill %1 after %2 µs of %3 (seed %4)")
                                   .arg(kill)
                                   .arg(delay)
                                   .arg(whole)
                                   .arg(seed);
            const QStringList names = namesIn(disk.path());
            QVERIFY2(names == QStringList{"report.doc"} ||
                         (names == QStringList{".report.doc.vectors-save", "report.doc"} &&
                          readAll(hidden) == QByteArray(newSize, 'n')),
                     qPrintable(at + ": " + names.join(", ")));
            const QByteArray left = readAll(path);
            QVERIFY2(left == old || left == QByteArray(newSize, 'n'),
                     qPrintable(at + QString(": %1 bytes").arg(left.size())));
            interrupted += left == old;
            leftBehind += names.size() > 1;
        }
        saveSafely(path, newContent);
        QCOMPARE(namesIn(disk.path()), QStringList{"report.doc"});
        QCOMPARE(readAll(path), newContent);
        qInfo("%d of %d saves interrupted, %d left the new file under its hidden name; a whole "
              "save takes %lld µs",
              interrupted, kills, leftBehind, whole);
        // A kill that always came too late would have shown nothing.
        QVERIFY2(interrupted > 0, qPrintable(QString("%1 of %2 saves interrupted, one takes %3 µs")
                                                 .arg(interrupted)
                                                 .arg(kills)
                                                 .arg(whole)));
    }

    // A hidden file of a save that was killed before its rename is removed by the next save of
    // the same file; one whose save goes on (it holds its lock) is left to it, and so is a file
    // of the same name that is not a regular file of the saving user's.
    void abandonedNewFiles_data() {
        QTest::addColumn<bool>("unnamedFiles"); // else the file system cannot make them
        QTest::newRow("with files without a name") << true;
        QTest::newRow("without files without a name") << false;
    }
    void abandonedNewFiles() {
        QFETCH(bool, unnamedFiles);
        const QString here =
            ownedFolder(folder, "abandoned-" + QString::number(++rows), unprivilegedId);
        QVERIFY(!here.isEmpty());
        const QString path = here + "/report.doc";
        QVERIFY(writeAll(path, oldContent));
        // Another save's file, held by a child that waits until told to end; one killed before
        // its rename; one of another user.
        const QString live = here + "/.report.doc.vectors-save";
        const QString abandoned = here + "/.report.doc.vectors-save-1";
        const QString others = here + "/.report.doc.vectors-save-2";
        for (const QString& each : {path, live, abandoned, others}) {
            QVERIFY(writeAll(each, each == path ? oldContent : newContent));
            const uid_t owner = each == others ? otherUnprivilegedId : unprivilegedId;
            QVERIFY(::chown(encoded(each).constData(), owner, owner) == 0);
        }
        int held[2];
        int release[2];
        QVERIFY(::pipe(held) == 0 && ::pipe(release) == 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            const int fd = ::open(encoded(live).constData(), O_RDONLY);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            const ssize_t told = ::write(held[1], locked ? "y" : "n", 1);
            char byte = 0;
            const ssize_t waited = ::read(release[0], &byte, 1);
            (void)told;
            (void)waited;
            ::_exit(0);
        }
        char locked = 0;
        QVERIFY(::read(held[0], &locked, 1) == 1);
        QCOMPARE(locked, 'y');

        const QString problem = inChild([&]() -> std::string {
            if (auto failed = becomeUser(unprivilegedId); !failed.empty()) {
                return failed;
            }
            if (!unnamedFiles) {
                if (auto failed = refuseCalls({.openUnnamed = EOPNOTSUPP}); !failed.empty()) {
                    return failed;
                }
            }
            return mismatch("message",
                            saveFailureMessage([&] { saveSafely(path, QByteArray("third")); }),
                            "<no failure>");
        });
        const ssize_t told = ::write(release[1], "x", 1);
        (void)told;
        ::waitpid(holder, nullptr, 0);
        for (int fd : {held[0], held[1], release[0], release[1]}) {
            ::close(fd);
        }
        QCOMPARE(problem, QString());
        QCOMPARE(readAll(path), QByteArray("third"));
        QCOMPARE(namesIn(here), (QStringList{".report.doc.vectors-save",
                                             ".report.doc.vectors-save-2", "report.doc"}));
        QCOMPARE(readAll(live), newContent);
    }

    // The saved path goes through a folder link that another process swaps between two
    // folders all the while: each save lands whole in one folder, and neither is left with
    // anything else.
    void swappedFolderLink() {
        const TmpfsMount disk(folder.filePath("swapped"), "size=16m");
        QCOMPARE(disk.problem(), QString());
        const QString first = disk.path() + "/first";
        const QString second = disk.path() + "/second";
        QVERIFY(QDir().mkpath(first));
        QVERIFY(QDir().mkpath(second));
        const QByteArray link = encoded(disk.path() + "/folder");
        const QByteArray swap = encoded(disk.path() + "/folder.new");
        QVERIFY(::symlink("first", link.constData()) == 0);

        const pid_t swapper = ::fork();
        if (swapper == 0) {
            for (int i = 0;; ++i) {
                ::unlink(swap.constData());
                if (::symlink(i % 2 ? "first" : "second", swap.constData()) != 0 ||
                    ::rename(swap.constData(), link.constData()) != 0) {
                    ::_exit(1);
                }
            }
        }
        QVERIFY(swapper > 0);
        QStringList failures;
        for (int save = 0; save < 300; ++save) {
            const QString message = failureOf([&] {
                saveSafely(disk.path() + "/folder/report.doc",
                           newContent + QByteArray::number(save));
            });
            if (message != noFailure) {
                failures << message;
            }
        }
        ::kill(swapper, SIGKILL);
        ::waitpid(swapper, nullptr, 0);
        QCOMPARE(failures, QStringList());
        for (const QString& each : {first, second}) {
            const QStringList names = namesIn(each);
            QVERIFY2(names.isEmpty() || names == QStringList{"report.doc"},
                     qPrintable(each + ": " + names.join(", ")));
            if (!names.isEmpty()) {
                QVERIFY(readAll(each + "/report.doc").startsWith(newContent));
            }
        }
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

int main(int argc, char** argv) {
    // Before any thread starts: the tmpfs mounts stay the test's own.
    ownMounts();
    QCoreApplication app(argc, argv);
    TestSafeSave test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_safe_save.moc"
