// SIGTERM, SIGINT and SIGHUP turned into a call on the event loop: each signal reaches it by its
// number and the process lives on; the handler keeps errno even when its pipe is full; no
// signal is left blocked, for the process or for the programs it starts; the dispositions come
// back when the watch goes. Then the program's own use, with its windows: a signal keeps an
// unsaved edit of the report in the recovery file (XDG_STATE_HOME names a temporary folder) and
// leaves nothing behind without one.

#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <memory>
#include <pthread.h>
#include <vector>

#include "report_window/Unit2.h"
#include "report_window/report_recovery.h"
#include "startup/process_setup.h"
#include "startup/program_windows.h"
#include "startup/signal_watch.h"
#include "support/modal_steps.h"
#include "support/ui_test_support.h"

using namespace vectors::test;
using vectors::ui::SignalWatch;

namespace {

// Runs the event loop until `done` or five seconds have passed.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// A signal mask from /proc/<pid>/status ("SigBlk:\t0000000000000000"), as a bit set.
quint64 statusMask(const QString& status, const char* field) {
    for (const QString& line : status.split(u'\n')) {
        if (line.startsWith(QLatin1String(field) + u':')) {
            return line.section(u':', 1).trimmed().toULongLong(nullptr, 16);
        }
    }
    return ~quint64(0);
}

constexpr quint64 bit(int signal) {
    return quint64(1) << (signal - 1);
}

void addSignalRows() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

} // namespace

class TestSignalWatch : public QObject {
    Q_OBJECT

private slots:
    void eachSignalReachesTheLoop_data() { addSignalRows(); }
    void eachSignalReachesTheLoop() {
        QFETCH(int, signal);
        QList<int> calls;
        const SignalWatch watch([&](int number) { calls << number; });
        QCOMPARE(std::raise(signal), 0);
        // Nothing runs in the handler itself: the call waits for the loop.
        QVERIFY(calls.isEmpty());
        QVERIFY(waitFor([&] { return !calls.isEmpty(); }));
        QTest::qWait(50);
        QCOMPARE(calls, QList<int>{signal});
    }

    // Signals that came while the loop was busy make one call.
    void signalsWaitingTogetherMakeOneCall() {
        QList<int> calls;
        const SignalWatch watch([&](int number) { calls << number; });
        QCOMPARE(std::raise(SIGHUP), 0);
        QCOMPARE(std::raise(SIGTERM), 0);
        QVERIFY(waitFor([&] { return !calls.isEmpty(); }));
        QTest::qWait(50);
        QCOMPARE(calls, QList<int>{SIGHUP});
    }

    // The handler's write fails once its pipe is full; errno is as it was all the same.
    void errnoKeptWithThePipeFull() {
        int calls = 0;
        const SignalWatch watch([&](int) { ++calls; });
        for (int i = 0; i < (1 << 17); ++i) { // more bytes than a pipe holds
            std::raise(SIGTERM);
        }
        errno = EDOM;
        QCOMPARE(std::raise(SIGTERM), 0);
        QCOMPARE(errno, EDOM);
        QVERIFY(waitFor([&] { return calls > 0; }));
    }

    // A program started meanwhile has nothing blocked, ignored or caught of the three: it
    // inherits no mask, and caught signals revert to their defaults in it.
    void startedProgramsInheritNothing() {
        const SignalWatch watch([](int) {});
        QProcess cat;
        cat.start("cat", {"/proc/self/status"});
        QVERIFY(cat.waitForFinished(10000));
        const QString status = QString::fromLatin1(cat.readAllStandardOutput());
        const quint64 three = bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP);
        for (const char* field : {"SigBlk", "SigIgn", "SigCgt"}) {
            QVERIFY2((statusMask(status, field) & three) == 0, field);
        }
        sigset_t blocked;
        QCOMPARE(::pthread_sigmask(SIG_BLOCK, nullptr, &blocked), 0);
        for (const int signal : SignalWatch::watched) {
            QVERIFY(!sigismember(&blocked, signal));
        }
    }

    // Started with the three blocked, the process lets them through once set up.
    void setUpUnblocksThem() {
        sigset_t three;
        sigemptyset(&three);
        for (const int signal : SignalWatch::watched) {
            sigaddset(&three, signal);
        }
        sigset_t before;
        QCOMPARE(::pthread_sigmask(SIG_BLOCK, &three, &before), 0);
        vectors::ui::setUpProcess();
        sigset_t after;
        QCOMPARE(::pthread_sigmask(SIG_BLOCK, nullptr, &after), 0);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        for (const int signal : SignalWatch::watched) {
            QVERIFY(!sigismember(&after, signal));
        }
    }

    // What each signal did before the watch it does again after it (the test framework's own
    // handlers, and an ignored SIGHUP).
    void dispositionsComeBack() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        struct sigaction original {};
        QCOMPARE(::sigaction(SIGHUP, &ignore, &original), 0);
        std::vector<void (*)(int)> before;
        for (const int signal : SignalWatch::watched) {
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            before.push_back(now.sa_handler);
        }
        {
            const SignalWatch watch([](int) {});
            for (const int signal : SignalWatch::watched) {
                struct sigaction during {};
                ::sigaction(signal, nullptr, &during);
                QVERIFY(during.sa_handler != SIG_IGN && during.sa_handler != SIG_DFL);
            }
        }
        std::vector<void (*)(int)> after;
        for (const int signal : SignalWatch::watched) {
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            after.push_back(now.sa_handler);
        }
        ::sigaction(SIGHUP, &original, nullptr);
        QVERIFY(after == before);
        QVERIFY(after[2] == SIG_IGN);
    }
};

// The program's windows with a watch that does what the program's does on a signal.
class TestSignalWithWindows : public QObject {
    Q_OBJECT

private slots:
    void editKeptOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("edited");
        for (const auto& [name, signal] :
             {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT},
              std::pair{"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s, edited", name) << signal << true;
            QTest::addRow("%s, not edited", name) << signal << false;
        }
    }
    void editKeptOnSignal() {
        QFETCH(int, signal);
        QFETCH(bool, edited);
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        auto windows = shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
        int status = -1;
        const SignalWatch watch([&](int) { status = windows->keepUnsavedReport(); });
        auto* memo = control<QPlainTextEdit>(&windows->form2(), "Memo1");
        QString shown;
        // The signal comes while the calculations window is open, as a logout finds it.
        const QStringList seen = ModalSteps::run(
            [&] {
                windows->form2().showReport({"a = (3;1)", "Результат: {(4;4)}"});
            },
            {[&](QWidget* window) {
                if (edited) {
                    QVERIFY(activate(window));
                    memo->setFocus();
                    memo->moveCursor(QTextCursor::End);
                    typeText(" заметка");
                }
                shown = windows->form2().memoText();
                std::raise(signal);
                later(window, [&, window] {
                    QVERIFY(waitFor([&] { return status != -1; }));
                    static_cast<QDialog*>(window)->reject();
                });
            }});
        QCOMPARE(seen, QStringList{"TForm2"});
        QCOMPARE(status, 0);
        const QString path = state.filePath("vectors/unsaved-report");
        if (!edited) {
            QCOMPARE(QDir(state.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
            return;
        }
        QCOMPARE(shown, QString("a = (3;1)\nРезультат: {(4;4)} заметка"));
        const vectors::ui::RecoveryFile found = vectors::ui::readRecoveryFile(path);
        QCOMPARE(found.state, vectors::ui::RecoveryFile::State::Read);
        QCOMPARE(found.text, shown);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestSignalWatch watch;
    TestSignalWithWindows withWindows;
    int failed = QTest::qExec(&watch, argc, argv);
    failed += QTest::qExec(&withWindows, argc, argv);
    return failed;
}

#include "test_signal_watch.moc"
