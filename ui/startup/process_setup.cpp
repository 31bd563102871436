#include "startup/process_setup.h"

#include <csignal>

namespace vectors::ui {

void setUpProcess() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace vectors::ui
