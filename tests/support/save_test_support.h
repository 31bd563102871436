#pragma once
// What the saving tests share: the failure a save throws, the message derived as the program
// derives it, the process's file-size limit lowered for a save and put back, and a forked child
// that may drop to an unprivileged user or limit itself without touching the test process.
// Tests run as root, who passes every mode check, so a test where a mode matters runs its save
// in such a child.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/safe_save.h"

namespace vectors::test {

// Two users that are not root and not each other; neither needs to exist.
constexpr uid_t unprivilegedId = 65534; // nobody / nogroup
constexpr uid_t otherUnprivilegedId = 65533;

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The message the save throws, or "<no failure>".
inline std::string saveFailureMessage(const std::function<void()>& save) {
    try {
        save();
    } catch (const ui::SaveFailure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

// The system's text comes from the C library in the user's language, as the program asks for
// it: under Russian settings with the locale installed it is Russian.
inline std::string createFailureText(const QString& path, const std::string& reason) {
    return "Cannot create file \"" + path.toStdString() + "\". " + reason;
}
inline std::string createFailureText(const QString& path, int error) {
    return createFailureText(path, std::strerror(error));
}

// The process's file-size limit (RLIMIT_FSIZE, as ulimit -f sets it), which a test lowers so
// that a save fails past it; the limit goes back to what it was when this goes.
class FileSizeLimit {
public:
    FileSizeLimit() { known_ = ::getrlimit(RLIMIT_FSIZE, &previous_) == 0; }
    ~FileSizeLimit() {
        if (known_) {
            ::setrlimit(RLIMIT_FSIZE, &previous_);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit as it was could be read.
    bool known() const { return known_; }
    // Lowers the limit to `bytes`; false when the system refuses.
    bool lower(rlim_t bytes) const {
        const rlimit small{bytes, previous_.rlim_max};
        return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    // Puts the limit back as it was; false when the system refuses.
    bool restore() const { return ::setrlimit(RLIMIT_FSIZE, &previous_) == 0; }

private:
    rlimit previous_{};
    bool known_ = false;
};

// Runs `check` in a forked child. `check` returns an empty string when all is well, else what
// went wrong; so does inChild, which also reports a child that a signal ended.
inline QString inChild(const std::function<std::string()>& check) {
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
        try {
            problem = check();
        } catch (const std::exception& e) {
            problem = std::string("unexpected exception: ") + e.what();
        }
        const ssize_t ignored = ::write(channel[1], problem.data(), problem.size());
        (void)ignored;
        ::_exit(problem.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        problem.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        return QString("child ended by signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromUtf8(::strsignal(WTERMSIG(status))));
    }
    if (!WIFEXITED(status)) {
        return "child did not exit normally: " + QString::fromStdString(problem);
    }
    if (WEXITSTATUS(status) != 0 && problem.empty()) {
        return "child failed";
    }
    return QString::fromStdString(problem);
}

// In a child: becomes `id` (user and group of that number, no other groups) for good.
inline std::string becomeUser(uid_t id) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 ||
        ::setresuid(id, id, id) != 0) {
        return std::string("cannot drop privileges: ") + std::strerror(errno);
    }
    return {};
}

// Compares in the child, where QCOMPARE cannot report.
inline std::string mismatch(const char* what, const std::string& actual,
                            const std::string& expected) {
    if (actual == expected) {
        return {};
    }
    return std::string(what) + ": got [" + actual + "], expected [" + expected + "]";
}

} // namespace vectors::test
