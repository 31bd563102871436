#include "safe_save.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vectors::ui {

namespace {

// The system's text for an error, without the trailing blanks, line breaks and periods that
// would clash with the period the error box appends.
std::string systemText(int error) {
    std::string text = std::strerror(error);
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

SaveFailure createFailure(const QString& absolutePath, int error) {
    return SaveFailure("Cannot create file \"" + absolutePath.toStdString() + "\". " +
                       systemText(error));
}

SaveFailure writeFailure() {
    return SaveFailure("Stream write error");
}

// QSaveFile renames a new file over the target, which the folder's permissions allow even where
// the target's own forbid writing (and root passes every mode test), so the target is opened
// for writing here first, without truncating it, to fail as creating it in place would.
void checkReplaceable(const QString& absolutePath) {
    const QByteArray name = QFile::encodeName(absolutePath);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return; // nothing to replace; QSaveFile reports a missing folder itself
        }
        throw createFailure(absolutePath, errno);
    }
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        throw createFailure(absolutePath, errno);
    }
    ::close(fd);
}

} // namespace

void saveSafely(const QString& path, const QByteArray& bytes) {
    const QString absolutePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    checkReplaceable(absolutePath);

    QSaveFile file(absolutePath);
    file.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered, so that a short write shows in write()'s count: a buffered device flushes
    // only in commit(), which then renames a truncated file into place without complaint.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno != 0 ? errno : EIO;
        throw createFailure(absolutePath, error);
    }
    if (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.constData(), bytes.size());
        if (written != bytes.size() || file.error() != QFileDevice::NoError) {
            file.cancelWriting(); // the temporary file goes with `file`; the target is untouched
            throw writeFailure();
        }
    }
    if (!file.commit()) {
        throw writeFailure();
    }
}

void saveSafely(const QString& path, const std::function<bool(QIODevice&)>& write) {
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
