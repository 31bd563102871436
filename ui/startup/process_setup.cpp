/*
 * Changes what one signal does and takes three others out of the calling thread's mask, leaving
 * the rest of that mask as it was.
 */
#include "startup/process_setup.h"

#include <csignal>
#include <pthread.h>

namespace vectors::ui {

void setUpProcess() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);

    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
}

} // namespace vectors::ui
