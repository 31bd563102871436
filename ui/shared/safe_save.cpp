#include "shared/safe_save.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vectors::ui {

namespace {

// What a save finds at its target's name, once symbolic links are followed, and what it does
// with it. Only a regular file is replaced (a new name is simply created). Anything else is
// refused before anything is opened: the rename would put a regular file in place of a FIFO or
// a device node (as root, of /dev/null itself), merely opening a FIFO for writing hands its
// reader an end of file, and opening a device may act on the device.
struct TargetKind {
    mode_t type;
    bool replaceable;
    int error; // the reason a refusal gives, as errno; 0 for notRegularFile
};

constexpr TargetKind targetKinds[] = {
    {S_IFREG, true, 0},       // regular file: replaced whole, in one rename
    {S_IFDIR, false, EISDIR}, // folder
    {S_IFIFO, false, 0},      // FIFO: its reader would get an end of file
    {S_IFSOCK, false, 0},     // socket
    {S_IFCHR, false, 0},      // character device (/dev/null and the like)
    {S_IFBLK, false, 0},      // block device
};

// The reasons the system has no error code for.
constexpr const char* notRegularFile = "Not a regular file";
constexpr const char* plantedLink = "Это символическая ссылка, которую в общую папку поместил "
                                    "другой пользователь; по ней программа не сохраняет";
constexpr const char* unreadableName = "Это имя нельзя использовать: в нём есть знаки, которые "
                                       "не удалось прочитать (имя не в кодировке UTF-8); "
                                       "выберите другое имя";

// Links followed from the saved name before giving up with ELOOP, as the system itself does.
constexpr int maxLinks = 40;

// The system's text for an error, without the trailing blanks, line breaks and periods that
// would clash with the period the error box appends.
std::string systemText(int error) {
    std::string text = std::strerror(error);
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

SaveFailure createFailure(const QString& absolutePath, const std::string& reason) {
    return SaveFailure("Cannot create file \"" + absolutePath.toStdString() + "\". " + reason);
}

SaveFailure createFailure(const QString& absolutePath, int error) {
    return createFailure(absolutePath, systemText(error));
}

// The content could not be stored whole; `error` is the system's reason, 0 when it gave none.
std::string writeFailureText(int error) {
    return error == 0 ? "Stream write error" : "Stream write error. " + systemText(error);
}

SaveFailure writeFailure(int error) {
    return SaveFailure(writeFailureText(error));
}

// A write in place that stopped after overwriting part of the old content.
SaveFailure partlyWrittenFailure(const QString& absolutePath, int error) {
    return SaveFailure(writeFailureText(error) + ". Файл \"" + absolutePath.toStdString() +
                       "\" записан лишь частично: прежнее содержимое потеряно");
}

// A file descriptor, closed when this goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    int fd_ = -1;
};

// The name under which the process reaches an open file of its own, whatever its real name.
QByteArray openFileName(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether open files are reachable by those names: what names a file made without one, and
// what reads the extended attributes of a file opened only to be looked at.
bool openFileNamesWork() {
    static const bool work = ::access("/proc/self/fd", X_OK) == 0;
    return work;
}

// A name that is not UTF-8 reaches the program with U+FFFD for each byte that is not, as file
// managers show it and as it is then typed or pasted into the file dialog; encoded again, it
// names another file, or none. Every part of the path that holds U+FFFD must therefore be a
// real name in its folder.
void checkNamesReadable(const QString& absolutePath) {
    if (!absolutePath.contains(QChar::ReplacementCharacter)) {
        return;
    }
    const QStringList parts = absolutePath.split(u'/');
    QString path;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString folder = path.isEmpty() ? QStringLiteral("/") : path;
        path += u'/' + parts[i];
        if (!parts[i].contains(QChar::ReplacementCharacter)) {
            continue;
        }
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0) {
            continue; // the name really holds U+FFFD
        }
        if (errno == ENOENT && ::stat(QFile::encodeName(folder).constData(), &status) == 0) {
            throw createFailure(absolutePath, unreadableName);
        }
        return; // what is wrong with the folder the save itself reports
    }
}

// The file a save goes to: the folder it is in, opened once, and its name there.
struct Target {
    Descriptor folder; // opened for reference only (O_PATH)
    struct stat folderStatus {};
    QByteArray name;
    bool exists = false;
    struct stat status {};
};

// The system's protection of links in shared folders (fs.protected_symlinks), applied whether
// or not it is on: in a folder that is sticky and that everyone may write, as /tmp, only a link
// of this user or of the folder's owner is followed, by root as by anyone. Another user's link
// there is a trap: it would make the save write a file where that user chose.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    constexpr mode_t shared = S_ISVTX | S_IWOTH;
    if ((folder.st_mode & shared) != shared) {
        return true;
    }
    const uid_t user = ::geteuid();
    return link.st_uid == user || link.st_uid == folder.st_uid;
}

// The parts of a path, in order, put before the parts still to walk.
void walkNext(std::deque<QByteArray>& parts, const QByteArray& path) {
    const QList<QByteArray> pieces = path.split('/');
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        parts.push_front(*piece);
    }
}

// Walks the absolute path one name at a time, as the system would, but looks at each symbolic
// link before following it. A dangling link leads to a new name.
Target findTarget(const QString& absolutePath) {
    Target target;
    const auto startAtRoot = [&] {
        target.folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!target.folder.valid() || ::fstat(target.folder.get(), &target.folderStatus) != 0) {
            throw createFailure(absolutePath, errno);
        }
    };
    startAtRoot();
    std::deque<QByteArray> parts;
    walkNext(parts, QFile::encodeName(absolutePath).mid(1));
    for (int links = 0;;) {
        QByteArray part = parts.front();
        parts.pop_front();
        const bool last = parts.empty();
        if (part.isEmpty() || part == ".") {
            if (!last) {
                continue;
            }
            part = "."; // a path that ends in "/" names its folder
        }
        struct stat status {};
        if (::fstatat(target.folder.get(), part.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                target.name = part; // a new name; the folder exists
                return target;
            }
            throw createFailure(absolutePath, errno);
        }
        if (S_ISLNK(status.st_mode)) {
            if (!mayFollow(target.folderStatus, status)) {
                throw createFailure(absolutePath, plantedLink);
            }
            if (++links > maxLinks) {
                throw createFailure(absolutePath, ELOOP);
            }
            char text[PATH_MAX];
            const ssize_t length =
                ::readlinkat(target.folder.get(), part.constData(), text, sizeof text);
            if (length < 0) {
                throw createFailure(absolutePath, errno);
            }
            if (length == ssize_t(sizeof text)) {
                throw createFailure(absolutePath, ENAMETOOLONG);
            }
            const QByteArray leadsTo(text, length);
            if (leadsTo.startsWith('/')) {
                startAtRoot();
            }
            walkNext(parts, leadsTo.startsWith('/') ? leadsTo.mid(1) : leadsTo);
            continue;
        }
        if (last) {
            target.name = part;
            target.exists = true;
            target.status = status;
            return target;
        }
        if (!S_ISDIR(status.st_mode)) {
            throw createFailure(absolutePath, ENOTDIR);
        }
        Descriptor next(::openat(target.folder.get(), part.constData(),
                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid() || ::fstat(next.get(), &target.folderStatus) != 0) {
            throw createFailure(absolutePath, errno);
        }
        target.folder = std::move(next);
    }
}

// Refuses, with the message for the error box, a target the save must not replace.
void checkReplaceable(const QString& absolutePath, const Target& target) {
    if (!target.exists) {
        return;
    }
    const mode_t type = target.status.st_mode & S_IFMT;
    const TargetKind* kind = std::find_if(std::begin(targetKinds), std::end(targetKinds),
                                          [type](const TargetKind& k) { return k.type == type; });
    if (kind == std::end(targetKinds) || !kind->replaceable) {
        const int error = kind == std::end(targetKinds) ? 0 : kind->error;
        throw createFailure(absolutePath, error != 0 ? systemText(error) : notRegularFile);
    }
    // The rename needs only the folder's permission; a file its user may not write is refused
    // as writing it in place would be (root passes, as it would there).
    if (::faccessat(target.folder.get(), target.name.constData(), W_OK, AT_EACCESS) != 0) {
        throw createFailure(absolutePath, errno);
    }
}

// Whether a new file could not take the existing file's place with all it has: its other hard
// links would keep the old content, and the rename is refused in a folder the user may not
// write, or in a sticky one where neither the folder nor the file is the user's (root may).
bool replacementRefused(const Target& target) {
    if (target.status.st_nlink > 1) {
        return true;
    }
    if (::faccessat(target.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return true;
    }
    const uid_t user = ::geteuid();
    return (target.folderStatus.st_mode & S_ISVTX) != 0 && user != 0 &&
           user != target.status.st_uid && user != target.folderStatus.st_uid;
}

// Writes all the bytes from the file's start, however many pieces the system takes them in;
// returns how many it stored. Past a file-size limit or on a full disk a write stores part of
// them and the next one fails: `error` is then its errno (0 when it gave none).
qsizetype writeAll(int fd, const QByteArray& bytes, int& error) {
    error = 0;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : 0;
            break;
        }
        done += written;
    }
    return done;
}

// The names of a file's extended attributes that this user may see, as `list` (listxattr with
// its buffer) gives them; false when they cannot be read. A file system without extended
// attributes has none.
template <typename List> bool attributeNames(List list, std::vector<QByteArray>& names) {
    names.clear();
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP;
        }
        QByteArray buffer(size, '\0');
        const ssize_t got = list(buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE) {
            continue; // attributes were added meanwhile
        }
        if (got < 0) {
            return false;
        }
        for (const QByteArray& name : buffer.left(got).split('\0')) {
            if (!name.isEmpty()) {
                names.push_back(name);
            }
        }
        return true;
    }
}

// Gives the new file `to` the extended attributes of the old file `from` (opened for reference
// only, so read through its open-file name): user attributes, the access control list
// (system.posix_acl_access) and whatever else the user may see, and takes away those the new
// file got on its own (the folder's default list) that the old one did not have. False when
// any of it cannot be done.
bool copyAttributes(int from, int to) {
    const QByteArray source = openFileName(from);
    std::vector<QByteArray> had;
    if (!attributeNames(
            [&](char* names, std::size_t size) {
                return ::listxattr(source.constData(), names, size);
            },
            had)) {
        return false;
    }
    for (const QByteArray& name : had) {
        QByteArray value;
        for (;;) {
            const ssize_t size = ::getxattr(source.constData(), name.constData(), nullptr, 0);
            if (size < 0) {
                return false;
            }
            value.resize(size);
            const ssize_t got =
                ::getxattr(source.constData(), name.constData(), value.data(), value.size());
            if (got >= 0) {
                value.resize(got);
                break;
            }
            if (errno != ERANGE) {
                return false;
            }
        }
        if (::fsetxattr(to, name.constData(), value.constData(), value.size(), 0) != 0) {
            return false;
        }
    }
    std::vector<QByteArray> has;
    if (!attributeNames(
            [&](char* names, std::size_t size) { return ::flistxattr(to, names, size); }, has)) {
        return false;
    }
    for (const QByteArray& name : has) {
        if (std::find(had.begin(), had.end(), name) == had.end() &&
            ::fremovexattr(to, name.constData()) != 0 && errno != ENODATA) {
            return false;
        }
    }
    return true;
}

// The hidden names a new file may have beside the target while it waits to take the target's
// place: named after the target and the program, the first of them taken unless another save is
// using it. The system has no single call that puts a file without a name over an existing
// one, so a save killed in the moment between naming the file and the rename leaves it behind;
// the next save of the same file finds it there and removes it.
constexpr int numberedNames = 10;
QByteArray temporaryName(const QByteArray& targetName, int attempt) {
    constexpr char suffix[] = ".vectors-save";
    QByteArray stem = targetName;
    if (1 + stem.size() + qsizetype(sizeof suffix - 1) + 1 + 8 > NAME_MAX) {
        stem = "vectors"; // the target's name leaves no room for the suffix
    }
    const QByteArray name = '.' + stem + suffix;
    if (attempt >= numberedNames) {
        // Others hold all those names: one of its own, which nothing removes if left behind.
        return name + '-' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36)
                   .rightJustified(8, '0');
    }
    return attempt == 0 ? name : name + '-' + QByteArray::number(attempt);
}

// Removes the file of a save that was killed before its rename: a regular file of this user
// (any, for root) on which no live save holds its lock. False when it is not such a file.
bool removeAbandoned(int folder, const QByteArray& name) {
    const Descriptor file(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_nlink != 1 || (::geteuid() != 0 && status.st_uid != ::geteuid())) {
        return false;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return false; // its save goes on
    }
    struct stat named {};
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == status.st_dev && named.st_ino == status.st_ino &&
           ::unlinkat(folder, name.constData(), 0) == 0;
}

// Gives a file one of the temporary names through `makeName` (false with errno when the name
// could not be made); the name given, or an empty one with errno set.
template <typename MakeName>
QByteArray takeTemporaryName(int folder, const QByteArray& targetName, MakeName makeName) {
    for (int attempt = 0; attempt < numberedNames + 100; ++attempt) {
        const QByteArray name = temporaryName(targetName, attempt);
        if (makeName(name)) {
            return name;
        }
        if (errno != EEXIST) {
            return {};
        }
        if (attempt < numberedNames && removeAbandoned(folder, name)) {
            if (makeName(name)) {
                return name;
            }
            if (errno != EEXIST) {
                return {};
            }
        }
    }
    errno = EEXIST;
    return {};
}

// The new content's file in the target's folder. It has no name until it is whole, so that
// nothing is left behind whenever the save stops; where the file system cannot make such a
// file, it has a hidden name made from the target's, removed again unless it took the
// target's place. Either way it holds a lock until it is in place, which tells other saves
// that it is not abandoned.
class NewFile {
public:
    // Mode as for open(), less the umask.
    NewFile(const Target& target, mode_t mode, const QString& absolutePath)
        : folder_(target.folder.get()), absolutePath_(absolutePath) {
        if (openFileNamesWork()) {
            fd_ = Descriptor(::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (fd_.valid()) {
                lock();
                return;
            }
            // EISDIR: a system that knows no O_TMPFILE takes it for O_DIRECTORY.
            if (errno != EOPNOTSUPP && errno != EISDIR) {
                throw createFailure(absolutePath, errno);
            }
        }
        temporaryName_ = takeTemporaryName(folder_, target.name, [&](const QByteArray& name) {
            fd_ = Descriptor(::openat(folder_, name.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            return fd_.valid();
        });
        if (temporaryName_.isEmpty()) {
            throw createFailure(absolutePath, errno);
        }
        lock();
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (!temporaryName_.isEmpty()) {
            ::unlinkat(folder_, temporaryName_.constData(), 0);
        }
    }

    // Gives the file the old file's owner and group, extended attributes and permission bits
    // (set-user and set-group bits are not kept, as the system drops them on any write); false
    // when the system does not let this user give them all (only root may give a file to
    // another user, and a group only to one of its members).
    bool takeOver(const struct stat& old, int oldFile) {
        struct stat now {};
        if (::fstat(fd_.get(), &now) != 0) {
            return false;
        }
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            ::fchown(fd_.get(), now.st_uid != old.st_uid ? old.st_uid : uid_t(-1), old.st_gid) !=
                0) {
            return false;
        }
        if (!copyAttributes(oldFile, fd_.get())) {
            return false;
        }
        const int ignored = ::fchmod(fd_.get(), old.st_mode & 0777);
        (void)ignored; // a file system without modes keeps its own
        return true;
    }

    // Stores all the bytes and makes them durable.
    void write(const QByteArray& bytes) {
        int error = 0;
        if (writeAll(fd_.get(), bytes, error) < bytes.size()) {
            throw writeFailure(error);
        }
        if (::fsync(fd_.get()) != 0 && errno != EINVAL) { // EINVAL: nothing to sync
            throw writeFailure(errno);
        }
    }

    // Gives the file the target's name in one step, and makes the folder's change durable.
    void takePlace(const Target& target) {
        if (temporaryName_.isEmpty()) {
            if (!target.exists) {
                // A new name: linking is one step, and refuses a name made meanwhile.
                if (!link(target.name)) {
                    throw createFailure(absolutePath_, errno);
                }
                flushFolder();
                return;
            }
            // A name cannot be linked over an existing one: a hidden name first, then the rename.
            temporaryName_ = takeTemporaryName(folder_, target.name,
                                               [&](const QByteArray& name) { return link(name); });
            if (temporaryName_.isEmpty()) {
                throw createFailure(absolutePath_, errno);
            }
        }
        if (::renameat(folder_, temporaryName_.constData(), folder_, target.name.constData()) !=
            0) {
            throw createFailure(absolutePath_, errno);
        }
        temporaryName_.clear();
        flushFolder();
    }

private:
    // Held until the file is closed, by this process or by its end.
    void lock() const {
        const int ignored = ::flock(fd_.get(), LOCK_EX | LOCK_NB);
        (void)ignored; // a file system without locks: a file left behind stays
    }

    // Names the file that has none. Through its open-file name: linking the descriptor itself
    // (AT_EMPTY_PATH) needs a capability that users do not have.
    bool link(const QByteArray& name) const {
        return ::linkat(AT_FDCWD, openFileName(fd_.get()).constData(), folder_, name.constData(),
                        AT_SYMLINK_FOLLOW) == 0;
    }

    // A folder the user may not read cannot be flushed by them, and stays as the system keeps it.
    void flushFolder() const {
        const Descriptor folder(::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.valid() && ::fsync(folder.get()) != 0 && errno != EINVAL) {
            throw writeFailure(errno);
        }
    }

    int folder_;
    QString absolutePath_;
    Descriptor fd_;
    QByteArray temporaryName_; // while the file has a name that is not the target's
};

// Replaces the existing file, or creates the new one; false, having changed nothing, when the
// new file could not be given what the existing one has.
bool replace(const Target& target, const QByteArray& bytes, const QString& absolutePath) {
    // A file that replaces another is private until it has the old one's owner and mode.
    NewFile file(target, target.exists ? 0600 : 0666, absolutePath);
    // Held until the new file is in place: the old content is freed when this closes, after
    // the rename, which is then as short as it can be.
    Descriptor old;
    if (target.exists) {
        old = Descriptor(::openat(target.folder.get(), target.name.constData(),
                                  O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!old.valid() || ::fstat(old.get(), &status) != 0) {
            throw createFailure(absolutePath, errno);
        }
        if (!S_ISREG(status.st_mode)) {
            throw createFailure(absolutePath, notRegularFile);
        }
        if (!file.takeOver(status, old.get())) {
            return false;
        }
    }
    file.write(bytes);
    file.takePlace(target);
    return true;
}

// Writes the content into the existing file itself, which keeps all it has but its content.
// The space the content needs is reserved before anything is overwritten, so that a full disk,
// a quota or a file-size limit leave the old content whole; where the file system cannot
// reserve space, and when the system fails to store what it had reserved, the file is left
// with part of the new content and the message says so.
void writeInPlace(const Target& target, const QByteArray& bytes, const QString& absolutePath) {
    // Never O_CREAT: in a sticky folder the system refuses it for another user's existing file
    // (fs.protected_regular). O_NONBLOCK: a FIFO put in the file's place meanwhile does not
    // hold the save; it is refused below.
    const Descriptor file(::openat(target.folder.get(), target.name.constData(),
                                   O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0) {
        throw createFailure(absolutePath, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw createFailure(absolutePath, notRegularFile);
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        throw createFailure(absolutePath, errno);
    }
    const off_t oldSize = status.st_size;
    const off_t newSize = off_t(bytes.size());
    const auto undoGrowth = [&] {
        const int ignored = ::ftruncate(file.get(), oldSize);
        (void)ignored;
    };
    if (newSize > oldSize && ::fallocate(file.get(), 0, 0, newSize) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        const int error = errno;
        undoGrowth(); // what a reservation that failed halfway added
        throw writeFailure(error);
    }
    int error = 0;
    const qsizetype written = writeAll(file.get(), bytes, error);
    if (written < bytes.size()) {
        if (written == 0) {
            undoGrowth();
            throw writeFailure(error);
        }
        throw partlyWrittenFailure(absolutePath, error);
    }
    if (::ftruncate(file.get(), newSize) != 0) {
        throw partlyWrittenFailure(absolutePath, errno);
    }
    if (::fsync(file.get()) != 0 && errno != EINVAL) {
        throw writeFailure(errno);
    }
}

} // namespace

void saveSafely(const QString& path, const QByteArray& bytes) {
    const QString absolutePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    checkNamesReadable(absolutePath);
    const Target target = findTarget(absolutePath);
    checkReplaceable(absolutePath, target);
    if ((target.exists && replacementRefused(target)) || !replace(target, bytes, absolutePath)) {
        writeInPlace(target, bytes, absolutePath);
    }
}

void saveSafely(const QString& path, const std::function<bool(QIODevice&)>& write) {
    // The content is gathered first, so that the one checked write above stores it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        throw writeFailure(0);
    }
    buffer.close();
    saveSafely(path, bytes);
}

} // namespace vectors::ui
