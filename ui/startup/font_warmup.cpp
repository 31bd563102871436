#include "startup/font_warmup.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

namespace vectors::ui {

FontWarmup::FontWarmup() {
    // What the thread allocates is fontconfig's configuration, kept for the whole run. In a
    // malloc arena of its own (glibc gives every new thread one) it would hold more than in the
    // main heap (bench/README.md); the same goes for the arenas of Qt's own threads (the X
    // event reader, the painting helpers), which allocate next to nothing. One heap for the
    // process keeps it all together; the user-interface thread does nearly all the allocating.
    mallopt(M_ARENA_MAX, 1);
    // FcInit only loads the configuration when none is current yet, and installs it
    // atomically; a failure leaves Qt to try again (and report it) as it would have anyway.
    thread_ = std::thread([] { FcInit(); });
}

FontWarmup::~FontWarmup() {
    join();
}

void FontWarmup::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace vectors::ui
