#include "startup/signal_watch.h"

#include <QSocketNotifier>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vectors::ui {

namespace {

static_assert(SIGTERM < 256 && SIGINT < 256 && SIGHUP < 256, "a signal's number is one byte");

// The pipe's writing end as the handler finds it; -1 while no watch exists.
volatile sig_atomic_t signalPipe = -1;

void writeSignalByte(int signal) {
    const int savedErrno = errno;
    const int end = signalPipe;
    if (end >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // When the pipe is full, the bytes in it already wake the loop: this one may go.
        [[maybe_unused]] const ssize_t written = ::write(end, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

SignalWatch::SignalWatch(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their defaults: they end the program as before.
        qWarning("no pipe for the signals: %s", std::strerror(errno));
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatch::readSignals);
    signalPipe = writeEnd_;

    struct sigaction caught {};
    caught.sa_handler = writeSignalByte;
    sigemptyset(&caught.sa_mask);
    // Whatever a signal interrupts goes on: the work is done later, on the event loop.
    caught.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        ::sigaction(watched[i], &caught, &previous_[i]);
    }
}

SignalWatch::~SignalWatch() {
    if (readEnd_ < 0) {
        return;
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
        ::sigaction(watched[i], &previous_[i], nullptr);
    }
    signalPipe = -1;
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd_);
}

void SignalWatch::readSignals() {
    int first = 0;
    unsigned char bytes[64];
    for (;;) {
        const ssize_t count = ::read(readEnd_, bytes, sizeof bytes);
        if (count > 0) {
            if (first == 0) {
                first = bytes[0];
            }
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break; // emptied (EAGAIN)
        }
    }
    if (first == 0) {
        return;
    }
    // Nothing may unwind into the event loop.
    try {
        onSignal_(first);
    } catch (...) {
        qCritical("the handling of signal %d failed", first);
    }
}

} // namespace vectors::ui
