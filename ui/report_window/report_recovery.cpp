#include "report_window/report_recovery.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/safe_save.h"

namespace vectors::ui {

namespace {

constexpr char magic[] = "vectors-unsaved-report";
constexpr char version[] = "1";

QByteArray digest(const QByteArray& body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

// The C library's text for an error, in the user's language, without a final period.
QString systemText(int error) {
    QString text = QString::fromLocal8Bit(std::strerror(error)).trimmed();
    while (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// Creates the folders of `folder` that are missing, each for the user alone. A folder that
// cannot be made is left to the save, which then says why it cannot create the file.
void makeFolders(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end == path.size() || path[end] == '/') {
            const QByteArray part = path.left(end);
            ::mkdir(part.constData(), 0700);
        }
    }
}

// A decimal count written as this program writes it: digits only, no sign, no leading zero.
bool parseLength(const QByteArray& field, qint64& length) {
    if (field.isEmpty() || field.size() > 18 || (field.size() > 1 && field[0] == '0')) {
        return false;
    }
    length = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            return false;
        }
        length = length * 10 + (c - '0');
    }
    return true;
}

} // namespace

QString reportRecoveryPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(state + QStringLiteral("/vectors/unsaved-report"));
}

QByteArray recoveryFileBytes(const QString& text) {
    const QByteArray body = text.toUtf8();
    QByteArray bytes = QByteArray(magic) + ' ' + version + ' ' + QByteArray::number(body.size()) +
                       ' ' + digest(body) + '\n';
    return bytes + body;
}

void saveRecoveryFile(const QString& path, const QString& text) {
    makeFolders(QFileInfo(path).absolutePath());
    saveSafely(path, recoveryFileBytes(text));
}

bool recoveryText(const QByteArray& bytes, QString& text) {
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0) {
        return false;
    }
    const QList<QByteArray> fields = bytes.left(lineEnd).split(' ');
    const QByteArray body = bytes.mid(lineEnd + 1);
    qint64 length = 0;
    if (fields.size() != 4 || fields[0] != magic || fields[1] != version ||
        !parseLength(fields[2], length) || length != body.size() || fields[3] != digest(body)) {
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(body);
    if (decoder.hasError()) {
        return false;
    }
    text = decoded;
    return true;
}

RecoveryFile readRecoveryFile(const QString& path) {
    RecoveryFile found;
    const QByteArray name = QFile::encodeName(path);
    // Not blocking: a FIFO in the file's place must not hold up the start.
    const int file = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT) {
            return found;
        }
        found.state = RecoveryFile::State::Unreadable;
        found.reason = systemText(errno);
        return found;
    }
    struct stat status {};
    QByteArray bytes;
    int error = 0;
    if (::fstat(file, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(file, buffer, sizeof buffer);
            if (count > 0) {
                bytes.append(buffer, count);
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else {
                if (count < 0) {
                    error = errno;
                }
                break;
            }
        }
    }
    ::close(file);
    if (error != 0) {
        found.state = RecoveryFile::State::Unreadable;
        found.reason = error == EINVAL ? QStringLiteral("это не обычный файл") : systemText(error);
        return found;
    }
    found.state =
        recoveryText(bytes, found.text) ? RecoveryFile::State::Read : RecoveryFile::State::Damaged;
    return found;
}

QString keepRecoveryFileAside(const QString& path, QString& reason) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString aside = attempt == 1 ? stem : stem + u'-' + QString::number(attempt);
        const QByteArray to = QFile::encodeName(aside);
        // Never over anything: a name already taken is tried with the next number.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0) {
            return aside;
        }
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system that cannot refuse to replace (NFS, where many homes are): a plain
            // rename to a name found free.
            struct stat taken {};
            if (::lstat(to.constData(), &taken) == 0) {
                error = EEXIST;
            } else if (::rename(from.constData(), to.constData()) == 0) {
                return aside;
            } else {
                error = errno;
            }
        }
        if (error != EEXIST) {
            reason = systemText(error);
            return {};
        }
    }
    reason = systemText(EEXIST);
    return {};
}

} // namespace vectors::ui
