#include "shared/safe_save.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// The reason for refusing any target but a folder; the system has no error code that says it.
constexpr const char* notRegularFile = "Not a regular file";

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

SaveFailure writeFailure() {
    return SaveFailure("Stream write error");
}

// The file the content goes to: the saved name itself, or where its symbolic links lead, so
// that a link stays a link and the file it names is replaced.
struct Target {
    QByteArray name; // the final name, in the file system's encoding
    bool exists = false;
    struct stat status {};
};

// The folder part of an absolute name, with its final "/", and the name within the folder.
QByteArray folderOf(const QByteArray& name) {
    return name.left(name.lastIndexOf('/') + 1);
}
QByteArray nameInFolder(const QByteArray& name) {
    return name.mid(name.lastIndexOf('/') + 1);
}

// Follows the links of the last component of the absolute path (the folders on the way are
// the system's to resolve). A dangling link leads to a new name.
Target findTarget(const QString& absolutePath) {
    Target target{QFile::encodeName(absolutePath)};
    for (int links = 0;; ++links) {
        if (::lstat(target.name.constData(), &target.status) != 0) {
            if (errno == ENOENT) {
                return target; // a new name; a missing folder shows when the file is created
            }
            throw createFailure(absolutePath, errno);
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        if (links == maxLinks) {
            throw createFailure(absolutePath, ELOOP);
        }
        char text[PATH_MAX];
        const ssize_t length = ::readlink(target.name.constData(), text, sizeof text);
        if (length < 0) {
            throw createFailure(absolutePath, errno);
        }
        if (length == ssize_t(sizeof text)) {
            throw createFailure(absolutePath, ENAMETOOLONG);
        }
        const QByteArray leadsTo(text, length);
        target.name = leadsTo.startsWith('/') ? leadsTo : folderOf(target.name) + leadsTo;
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
    if (::faccessat(AT_FDCWD, target.name.constData(), W_OK, AT_EACCESS) != 0) {
        throw createFailure(absolutePath, errno);
    }
}

// The new content's file beside the target, named after it and hidden, removed again unless
// it has been renamed into place.
class TemporaryFile {
public:
    // Creates the file with a fresh name; mode as for open(), less the umask.
    TemporaryFile(const QString& absolutePath, const QByteArray& targetName, mode_t mode) {
        QByteArray stem = nameInFolder(targetName);
        constexpr qsizetype suffixLength = 1 + 8; // ".XXXXXXXX"
        if (1 + stem.size() + suffixLength > NAME_MAX) {
            stem = "vectors-save"; // the target's name leaves no room for a suffix
        }
        for (int attempt = 0;; ++attempt) {
            const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate(), 36)
                                          .rightJustified(8, '0');
            name_ = folderOf(targetName) + '.' + stem + '.' + suffix;
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        mode);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EEXIST || attempt == 100) {
                throw createFailure(absolutePath, errno);
            }
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(name_.constData());
        }
    }

    // Stores all the bytes, however many pieces the system takes them in. Past a file-size
    // limit or on a full disk a write stores part of them and the next one fails.
    bool write(const QByteArray& bytes) {
        const char* data = bytes.constData();
        for (qsizetype left = bytes.size(); left > 0;) {
            const ssize_t written = ::write(fd_, data, std::size_t(left));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }

    // The replaced file's permission bits, owner and group, as far as the system lets this
    // user give them (the owner only root can give; set-user and set-group bits are not kept,
    // as the system drops them on any write).
    void takeOver(const struct stat& old) {
        struct stat now {};
        if (::fstat(fd_, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
            if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
                // Not the owner's to give: keep the group where the user belongs to it.
                const int ignored = ::fchown(fd_, uid_t(-1), old.st_gid);
                (void)ignored;
            }
        }
        const int ignored = ::fchmod(fd_, old.st_mode & 0777);
        (void)ignored; // a file system without modes keeps its own
    }

    // Makes the content durable and closes the file; false when the system could not store it.
    bool finish() {
        const bool synced = ::fsync(fd_) == 0 || errno == EINVAL; // EINVAL: nothing to sync
        const bool closed = ::close(fd_) == 0 || errno == EINTR;  // closed all the same
        fd_ = -1;
        return synced && closed;
    }

    // Puts the file in place of the target in one step; returns errno, or 0.
    int renameTo(const QByteArray& targetName) {
        if (::rename(name_.constData(), targetName.constData()) != 0) {
            return errno;
        }
        renamed_ = true;
        return 0;
    }

private:
    QByteArray name_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

void saveSafely(const QString& path, const QByteArray& bytes) {
    const QString absolutePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const Target target = findTarget(absolutePath);
    checkReplaceable(absolutePath, target);

    // A file that replaces another is private until it has the old one's mode.
    TemporaryFile file(absolutePath, target.name, target.exists ? 0600 : 0666);
    if (!file.write(bytes)) {
        throw writeFailure();
    }
    if (target.exists) {
        file.takeOver(target.status);
    }
    if (!file.finish()) {
        throw writeFailure();
    }
    if (const int error = file.renameTo(target.name); error != 0) {
        throw createFailure(absolutePath, error);
    }
}

void saveSafely(const QString& path, const std::function<bool(QIODevice&)>& write) {
    // The content is gathered first, so that the one checked write above stores it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        throw writeFailure();
    }
    buffer.close();
    saveSafely(path, bytes);
}

} // namespace vectors::ui
