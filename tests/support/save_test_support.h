#pragma once
// What the saving tests share: the failure a save throws, the messages derived as the program
// derives them, the process's file-size limit lowered for a save and put back, a forked child
// that may drop to an unprivileged user or limit itself without touching the test process, the
// system calls such a child may be refused, and small file systems of the test's own. Tests run
// as root, who passes every mode check, so a test where a mode matters runs its save in such a
// child; root may also mount a file system, in a mount namespace the test process makes its own.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The message of content that could not be stored whole, for the system's reason.
inline std::string writeFailureText(int error) {
    return std::string("Stream write error. ") + std::strerror(error);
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

// What kept the process from a mount namespace of its own, once ownMounts() has run; empty
// when it has one. Without one, nothing is mounted: a mount would outlive a test that crashed.
inline std::string& mountNamespaceProblem() {
    static std::string problem = "ownMounts() was not called";
    return problem;
}

// Gives the process a mount namespace of its own, whose mounts nobody else sees and which go
// with the process however it ends. Called first in main(): the system refuses it to a process
// that already runs threads. Where it cannot (not root), the tests that mount a tmpfs fail
// with the reason, and the others run.
inline void ownMounts() {
    std::string& problem = mountNamespaceProblem();
    if (::unshare(CLONE_NEWNS) != 0) {
        problem = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        problem = std::string("mount --make-rprivate /: ") + std::strerror(errno);
    } else {
        problem.clear();
    }
}

// A small tmpfs mounted on an empty folder for as long as this lives, with every user allowed
// into its root folder; `options` as mount -o takes them ("size=64k").
class TmpfsMount {
public:
    TmpfsMount(const QString& folder, const QString& options) : folder_(QFile::encodeName(folder)) {
        if (!mountNamespaceProblem().empty()) {
            problem_ = "no mount namespace of its own: " + mountNamespaceProblem();
            return;
        }
        ::mkdir(folder_.constData(), 0755);
        const QByteArray data = QFile::encodeName(options) + ",mode=0755";
        if (::mount("tmpfs", folder_.constData(), "tmpfs", 0, data.constData()) == 0) {
            mounted_ = true;
        } else {
            problem_ = "mount tmpfs " + folder.toStdString() + ": " + std::strerror(errno);
        }
    }
    ~TmpfsMount() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    // Empty when mounted, else what went wrong.
    QString problem() const { return QString::fromStdString(problem_); }
    QString path() const { return QFile::decodeName(folder_); }

private:
    QByteArray folder_;
    bool mounted_ = false;
    std::string problem_;
};

// Fills the file system of `folder` with a file of the name until the system says it is full;
// returns whether it did.
inline bool fillUp(const QString& folder, const QString& name = "filler") {
    QFile file(folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    while (file.write(block) == block.size() && file.flush()) {
    }
    file.close();
    // The last block may have been taken in part: single bytes until nothing more goes in.
    const QByteArray name8 = QFile::encodeName(folder + "/" + name);
    const int fd = ::open(name8.constData(), O_WRONLY | O_APPEND);
    if (fd < 0) {
        return false;
    }
    while (::write(fd, "f", 1) == 1) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// In a child: system calls refused from here on, with the error a file system or the system's
// protections would give, so that a save meets them without a file system or setting that
// has them. The save must then get along without the call, or fail as it would there.
struct Refusals {
    int openCreating = 0; // open with O_CREAT, as fs.protected_regular refuses it (EACCES)
    int openUnnamed = 0;  // open with O_TMPFILE, as a file system without it (EOPNOTSUPP)
    int fallocate = 0;    // reserving space, as a file system that cannot (EOPNOTSUPP)
};
inline std::string refuseCalls(const Refusals& refusals) {
    // O_TMPFILE's own bit: the C library's O_TMPFILE includes O_DIRECTORY, which opening any
    // folder passes too.
    constexpr std::uint32_t unnamedFlag = 020000000;
    std::vector<sock_filter> program;
    const auto add = [&](sock_filter step) { program.push_back(step); };
    const auto load = [&](std::size_t offset) {
        add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, std::uint32_t(offset)));
    };
    const auto refuse = [&](int error) {
        add(BPF_STMT(BPF_RET | BPF_K,
                     SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA)));
    };
    load(offsetof(seccomp_data, arch));
    add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // open(path, flags) and openat(folder, path, flags): the flags tested one rule at a time.
    const struct {
        int call;
        std::size_t flagsArgument;
    } opens[] = {{SYS_open, 1}, {SYS_openat, 2}};
    const struct {
        std::uint32_t flag;
        int error;
    } rules[] = {{O_CREAT, refusals.openCreating}, {unnamedFlag, refusals.openUnnamed}};
    for (const auto& open : opens) {
        for (const auto& rule : rules) {
            if (rule.error == 0) {
                continue;
            }
            load(offsetof(seccomp_data, nr));
            add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(open.call), 0, 4));
            load(offsetof(seccomp_data, args) + open.flagsArgument * sizeof(std::uint64_t));
            add(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, rule.flag));
            add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0));
            refuse(rule.error);
        }
    }
    const auto refuseCall = [&](int call, int error) {
        load(offsetof(seccomp_data, nr));
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
        refuse(error);
    };
    if (refusals.openCreating != 0) {
        refuseCall(SYS_creat, refusals.openCreating);
    }
    if (refusals.fallocate != 0) {
        refuseCall(SYS_fallocate, refusals.fallocate);
    }
    refuseCall(SYS_openat2, ENOSYS); // its flags are out of a filter's reach
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));

    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        return std::string("cannot install the system call filter: ") + std::strerror(errno);
    }
    return {};
}

} // namespace vectors::test
