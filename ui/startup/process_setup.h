#pragma once
// What the program sets for its whole process before anything else runs (main() calls it
// first, and the tests that need the program's process settings call it too).

namespace vectors::ui {

// Ignores SIGXFSZ. Past the file-size limit (ulimit -f) a write then fails with EFBIG and a
// save reports "Stream write error" like any short write; by default the signal would end the
// program, and the student's worked calculation with it.
//
// Unblocks SIGTERM, SIGINT and SIGHUP should the program have been started with them blocked:
// the signal watch (signal_watch.h) would never hear them, and every program started from here
// would inherit the blocked mask. Called before any thread starts, so every thread has it.
void setUpProcess();

} // namespace vectors::ui
