#pragma once

#include <thread>

namespace vectors::ui {

// Reads fontconfig's configuration and font caches on a thread of its own. That is the largest
// single cost of the first text a window lays out (most of it parsing XML; bench/README.md has
// the figures), and nothing on the user-interface thread needs it before the first widget:
// started at the top of main, it overlaps the loading of the platform plugin and the
// connection to the display. fontconfig keeps one process-wide configuration, which Qt's font
// database then finds ready.
class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    // Waits for the configuration; call before the first widget is built, so that the windows
    // are built and run with no thread of the program's own beside them.
    void join();

private:
    std::thread thread_;
};

} // namespace vectors::ui
