#pragma once
// The signals that end a desktop program from outside (SIGTERM at a logout or shutdown, SIGINT
// for Ctrl+C in the terminal that started it, SIGHUP when that terminal goes away), turned into
// an ordinary call on the event loop, where the program can keep its unsaved work and quit.
//
// The handler does nothing but write the signal's number, one byte, into a pipe of the process
// (and puts errno back as it found it): write() is async-signal-safe, Qt is not. A
// QSocketNotifier on the pipe's other end makes the call once the event loop runs. No signal is
// ever blocked, so no process the program starts inherits a blocked mask; both ends of the pipe
// close on exec, and a caught signal reverts to its default in a started program by itself.

#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace vectors::ui {

class SignalWatch : public QObject {
    Q_OBJECT
public:
    // The signals watched.
    static constexpr std::array<int, 3> watched{SIGTERM, SIGINT, SIGHUP};

    // Catches the watched signals from now on; `onSignal` runs on the event loop with the
    // number of the signal that came (once for every batch of signals the loop finds waiting).
    // One watch at a time: the handler has a single pipe to write to.
    explicit SignalWatch(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    // Gives the signals their previous dispositions back.
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    void readSignals();

    std::function<void(int)> onSignal_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // What each watched signal did before, in the order of `watched`.
    std::array<struct sigaction, watched.size()> previous_{};
};

} // namespace vectors::ui
